// Sizes the main window to the browser window. The window is laid out in its
// own pixels (615 x 415 and a 1-pixel frame around it) and shown at the
// largest whole-number scale at which it fits, with the lesson panel beside
// it where that panel is shown; where even scale 1 does not fit the window
// alone (a phone), at the largest fraction that does, so that nothing is cut
// off and nothing scrolls sideways. Where the panel does not fit beside the
// window at scale 1 it goes below, and the page scrolls down to it. Browser
// zoom changes the browser window's size in CSS pixels, so it works on top.
//
// The scale is on the root element as the CSS property --fit-scale (the
// style sheet scales the window, the panel and the dialogs with it), and a
// 'fit' event on the document tells whoever places things after it.

// Outer size of the window in its own pixels, its frame included.
export const WINDOW_WIDTH = 617;
export const WINDOW_HEIGHT = 417;
// The lesson panel's size in the window's pixels, and the space between the two.
export const PANEL_WIDTH = 320;
export const PANEL_HEIGHT = 415;
export const GAP = 8;
// The strip of page tools above the window, in CSS pixels (never scaled).
export const TOOLS_HEIGHT = 32;

// The scale at which a winW x winH box fits in viewW x viewH: the largest
// whole number, or where 1 does not fit, the largest fraction (to a
// thousandth, rounded down so that it still fits).
export function fitScale(viewW, viewH, winW, winH) {
  const most = Math.min(viewW / winW, viewH / winH);
  if (most >= 1) return Math.floor(most + 1e-9);
  return Math.max(0.001, Math.floor(most * 1000) / 1000);
}

// `value` CSS pixels moved to the nearest device pixel.
function onDevicePixel(value) {
  const ratio = window.devicePixelRatio || 1;
  return Math.round(value * ratio) / ratio;
}

// Puts `element` (position absolute) in the middle of the browser window, on
// whole device pixels, drawn at `scale` times its layout size; where it is
// larger than the browser window it keeps to the top or left edge, below
// `top` CSS pixels.
export function placeCentred(element, scale = 1, top = 0) {
  const space = document.documentElement;
  const width = element.offsetWidth * scale;
  const height = element.offsetHeight * scale;
  element.style.left = `${onDevicePixel(Math.max(0, (space.clientWidth - width) / 2))}px`;
  element.style.top = `${onDevicePixel(Math.max(top, top + (space.clientHeight - top - height) / 2))}px`;
}

// The scale now in force (1 before the first fit).
export function currentScale() {
  const value = parseFloat(getComputedStyle(document.documentElement).getPropertyValue('--fit-scale'));
  return Number.isFinite(value) && value > 0 ? value : 1;
}

// Keeps `element` centred, at the fit's scale when `scaled`, until it leaves
// the page.
export function keepCentred(element, scaled) {
  const update = () => {
    if (!element.isConnected) {
      window.removeEventListener('resize', update);
      document.removeEventListener('fit', update);
      return;
    }
    placeCentred(element, scaled ? currentScale() : 1);
  };
  window.addEventListener('resize', update);
  document.addEventListener('fit', update);
  update();
}

// The fit of the stage (the box the scaled window takes on the page) and of
// the lesson panel, when there is one.
export class Fit {
  constructor(stage) {
    this.stage = stage;
    this.scale = 1;
    this.panelBeside = true;
    this.update = this.update.bind(this);
    window.addEventListener('resize', this.update);
    document.addEventListener('fullscreenchange', this.update);
    // A page scroll bar that comes or goes changes the space without a resize.
    new ResizeObserver(this.update).observe(document.documentElement);
    // The panel shows and hides itself; the fit follows without being told.
    const panel = this.panel;
    if (panel) new MutationObserver(this.update).observe(panel, { attributes: true, attributeFilter: ['hidden'] });
    this.update();
  }

  get panel() { return document.getElementById('lesson-panel'); }

  update() {
    const root = document.documentElement;
    const viewW = root.clientWidth;
    const viewH = root.clientHeight - TOOLS_HEIGHT;
    const panel = this.panel;
    const withPanel = panel !== null && !panel.hidden;
    let scale = fitScale(viewW, viewH, WINDOW_WIDTH, WINDOW_HEIGHT);
    let beside = false;
    if (withPanel) {
      const both = fitScale(viewW - GAP, viewH, WINDOW_WIDTH + PANEL_WIDTH, Math.max(WINDOW_HEIGHT, PANEL_HEIGHT));
      beside = both >= 1;
      if (beside) scale = both;
      else scale = Math.min(scale, 1);
    }
    this.scale = scale;
    this.panelBeside = beside;
    root.style.setProperty('--fit-scale', String(scale));

    const winW = WINDOW_WIDTH * scale;
    const winH = WINDOW_HEIGHT * scale;
    const totalW = winW + (beside ? GAP + PANEL_WIDTH * scale : 0);
    const left = onDevicePixel(Math.max(0, (viewW - totalW) / 2));
    // Below the window, the panel is centred with it where both fit in
    // height; else the two start below the tools and the page scrolls.
    const totalH = winH + (withPanel && !beside ? GAP + PANEL_HEIGHT * scale : 0);
    const top = onDevicePixel(TOOLS_HEIGHT + Math.max(0, (viewH - totalH) / 2));
    const style = this.stage.style;
    style.left = `${left}px`;
    style.top = `${top}px`;
    style.width = `${winW}px`;
    style.height = `${winH}px`;
    if (withPanel) {
      const panelLeft = beside ? onDevicePixel(left + winW + GAP) : onDevicePixel(Math.max(0, (viewW - PANEL_WIDTH * scale) / 2));
      const panelTop = beside ? top : onDevicePixel(top + winH + GAP);
      root.style.setProperty('--panel-left', `${panelLeft}px`);
      root.style.setProperty('--panel-top', `${panelTop}px`);
    }
    document.dispatchEvent(new Event('fit'));
  }
}

// The page tools' button that enters and leaves full screen. Where the
// browser offers no full screen it is not shown.
export class FullScreenButton {
  constructor(button) {
    this.button = button;
    if (!document.fullscreenEnabled) {
      button.hidden = true;
      return;
    }
    button.addEventListener('click', () => this.toggle());
    document.addEventListener('fullscreenchange', () => this.show());
    this.show();
  }

  toggle() {
    if (document.fullscreenElement) document.exitFullscreen().catch(() => {});
    else document.documentElement.requestFullscreen().catch(() => {});
  }

  show() {
    this.button.textContent = document.fullscreenElement ? 'Exit full screen' : 'Full screen';
  }
}

// A finger held on a control opens no context menu (nor, through the style
// sheet, a selection or magnifier); a right click of the mouse in the edit
// field keeps the field's own menu.
export function keepLongPressesOnControls(root) {
  let pointerType = 'mouse';
  root.addEventListener('pointerdown', (event) => { pointerType = event.pointerType; }, true);
  root.addEventListener('contextmenu', (event) => {
    const editing = event.target.closest && event.target.closest('input, [role="textbox"]');
    if (pointerType !== 'mouse' || !editing) event.preventDefault();
  });
}
