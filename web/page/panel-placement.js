// Places the main window and the lesson panel together in the middle of the
// browser window, on whole pixels: side by side where the browser window is
// wide enough for both, else the panel below the window (the page then
// scrolls down to it). With the panel hidden the window is placed alone.
const GAP = 16;  // CSS pixels between window and panel

export class PanelPlacement {
  constructor(windowElement, panelElement) {
    this.windowElement = windowElement;
    this.panelElement = panelElement;
    this.update = this.update.bind(this);
    window.addEventListener('resize', this.update);
  }

  update() {
    if (!this.windowElement.isConnected) {
      window.removeEventListener('resize', this.update);
      return;
    }
    const space = document.documentElement;
    const w = this.windowElement;
    const p = this.panelElement;
    const centre = (room, size) => Math.max(0, Math.floor((room - size) / 2));
    const place = (element, left, top) => {
      element.style.left = `${left}px`;
      element.style.top = `${top}px`;
    };
    if (p.hidden) {
      place(w, centre(space.clientWidth, w.offsetWidth), centre(space.clientHeight, w.offsetHeight));
      return;
    }
    const besideWidth = w.offsetWidth + GAP + p.offsetWidth;
    if (besideWidth <= space.clientWidth) {
      const left = centre(space.clientWidth, besideWidth);
      const height = Math.max(w.offsetHeight, p.offsetHeight);
      const top = centre(space.clientHeight, height);
      place(w, left, top);
      place(p, left + w.offsetWidth + GAP, top);
    } else {
      const top = centre(space.clientHeight, w.offsetHeight + GAP + p.offsetHeight);
      place(w, centre(space.clientWidth, w.offsetWidth), top);
      place(p, centre(space.clientWidth, p.offsetWidth), top + w.offsetHeight + GAP);
    }
  }
}
