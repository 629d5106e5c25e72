// The Contents and About windows: modal, a new one for each showing, made
// from the page's templates. OK has the keyboard first; OK, and Enter
// anywhere but in the text, close the window as accepted; the close button
// closes it as rejected; Escape does nothing; Enter in the text stays there;
// Tab goes between OK and the text. A click on anything else (a title, the
// banner, the window's background, the page around it) leaves the keyboard
// where it was, as the desktop's static texts do. Behind the window the main
// window takes no input, but its animation goes on.
import { keepCentred } from './fit.js';
import { ScrollBar } from './scroll-bar.js';

const kCopyrightNotice = '\u00A9 2026 The Quelvar developers';
// The Contents window's link: the short address it shows, and the page about
// the coefficient of restitution that a click opens in a new tab.
const kShownWebAddress = 'www.wikipedia.org';
const kOpenedWebAddress = 'https://en.wikipedia.org/wiki/Coefficient_of_restitution';

class InfoDialog {
  // `owner` is the main window's element, which takes no input meanwhile.
  constructor(templateId, owner) {
    this.layer = document.getElementById(templateId).content.firstElementChild.cloneNode(true);
    this.owner = owner;
    this.dialog = this.layer.querySelector('.dialog');
    this.ok = this.layer.querySelector('.OKButton');
    this.text = this.layer.querySelector('[role="textbox"]');
    this.layer.querySelector('.banner').src = document.getElementById('banner').src;
    this.layer.querySelector('.copyright').textContent = kCopyrightNotice;

    this.ok.addEventListener('click', () => this.done('accepted'));
    this.layer.querySelector('.close-button').addEventListener('click', () => this.done('rejected'));
    this.layer.addEventListener('pointerdown', (event) => this.keepKeyboard(event));
    this.layer.addEventListener('mousedown', (event) => this.keepKeyboard(event));
    // On the document: the window has the keys wherever the page's focus is.
    this.keyDown = this.keyDown.bind(this);
    this.makeMovable(this.layer.querySelector('.caption-bar'));
  }

  // Shows the window; resolves to 'accepted' or 'rejected' when it closes.
  exec() {
    this.returnFocus = document.activeElement;
    this.owner.inert = true;
    document.body.appendChild(this.layer);
    document.addEventListener('keydown', this.keyDown);
    keepCentred(this.dialog, true);
    this.ok.focus();
    return new Promise((resolve) => { this.resolve = resolve; });
  }

  done(result) {
    if (!this.layer.isConnected) return;
    document.removeEventListener('keydown', this.keyDown);
    this.layer.remove();
    this.owner.inert = false;
    if (this.returnFocus && this.returnFocus.isConnected && this.returnFocus !== document.body) {
      this.returnFocus.focus({ preventScroll: true });
    }
    this.resolve(result);
  }

  // Only OK and the text take the keyboard from a click.
  keepKeyboard(event) {
    if (!event.target.closest('.OKButton, [role="textbox"]')) event.preventDefault();
  }

  keyDown(event) {
    if (event.key === 'Escape') {
      event.preventDefault();
    } else if (event.key === 'Enter') {
      event.preventDefault();
      if (event.target !== this.text) this.done('accepted');
    } else if (event.key === 'Tab') {
      event.preventDefault();
      (document.activeElement === this.ok ? this.text : this.ok).focus();
    }
  }

  // The caption bar moves the window, as a title bar does.
  makeMovable(captionBar) {
    let from = null;
    let offset = { x: 0, y: 0 };
    captionBar.addEventListener('pointerdown', (event) => {
      if (event.button !== 0 || event.target !== captionBar && !event.target.classList.contains('caption')) return;
      event.preventDefault();
      captionBar.setPointerCapture(event.pointerId);
      from = { x: event.clientX - offset.x, y: event.clientY - offset.y };
    });
    captionBar.addEventListener('pointermove', (event) => {
      if (!from) return;
      offset = { x: Math.round(event.clientX - from.x), y: Math.round(event.clientY - from.y) };
      this.dialog.style.setProperty('--moved-x', `${offset.x}px`);
      this.dialog.style.setProperty('--moved-y', `${offset.y}px`);
    });
    const stop = () => { from = null; };
    captionBar.addEventListener('pointerup', stop);
    captionBar.addEventListener('lostpointercapture', stop);
  }
}

// The About window: the program's title, its licence notice and copyright.
export class AboutWindow extends InfoDialog {
  constructor(owner) {
    super('form2', owner);
  }
}

// The Contents window: the physics behind the program, in runs of coloured
// text, and a link to a page about the coefficient of restitution.
export class ContentsWindow extends InfoDialog {
  constructor(owner) {
    super('form3', owner);
    const link = this.layer.querySelector('.link');
    link.textContent = kShownWebAddress;
    // It opens in a new tab that knows nothing of this page (target _blank,
    // rel noopener in the template); this page stays as it is.
    link.href = kOpenedWebAddress;
    for (const paragraph of ContentsWindow.TEXT) {
      const block = document.createElement('p');
      for (const [text, style] of paragraph) {
        if (style === null) {
          block.append(text);
        } else {
          const run = document.createElement('span');
          run.className = style;
          run.textContent = text;
          block.append(run);
        }
      }
      this.text.append(block);
    }
    new ScrollBar(this.text, this.layer.querySelector('.scroll-bar'));
  }
}

// Runs of text with their style: null in the text's own colour, 'blue' in
// blue italics, 'red' in red.
ContentsWindow.TEXT = [
  [
    ['In physics, by ', null],
    ['collision ', 'blue'],
    ['we mean a wide group of phenomena,  ' +
     'for example the asteroid hitting the Earth, the collisions between billiard balls, ' +
     'and aslo the collisions of atoms. ' +
     'All these events are characterized by strong mutual forces, ' +
     'that act for a very short time. ' +
     'Therefore, we may not be able to observe what happens during a brief collision. ' +
     'On the other hand we know that ', null],
    ['total momentum ', 'blue'],
    ['and ', null],
    ['total energy ', 'blue'],
    ['of the involved bodies are conserved. ' +
     'Thus, by applying momentum and total energy conservation principle ' +
     'we can analyze the situation befor and after collision.', null],
  ],
  [
    ['This program illustrates one dimensional collision between ' +
     'two balls moving along straight line (head-on collision). ' +
     'Using proper controls you can change  ', null],
    ['initial velocities ', 'red'],
    ['of colliding balls, their ', null],
    ['mass ', 'red'],
    ['and ', null],
    ['coefficient of restitution. ', 'red'],
    ['The last one is an empirical parameter representing the ratio of velocities ' +
     'after and before an impact. A perfectly elastic collision has a coefficient ' +
     'of restitution equal 1, whereas for perfectly plastic, or inelastic, collision it is equal 0. ', null],
  ],
];
