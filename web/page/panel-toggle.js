// The button outside the window that hides and shows the lesson panel, and
// the URL fragment #window, which opens the page with the panel hidden (a
// link to either view).
const HIDDEN_FRAGMENT = '#window';

export class PanelToggle {
  // `onChange(shown)`, if given, is called after each change, and once at the start.
  constructor(button, panel, onChange = () => {}) {
    this.button = button;
    this.panel = panel;
    this.onChange = onChange;
    this.labels = { shown: button.textContent, hidden: button.dataset.whenHidden };
    button.addEventListener('click', () => this.set(!this.panel.shown));
    window.addEventListener('hashchange', () => this.set(location.hash !== HIDDEN_FRAGMENT));
    this.set(location.hash !== HIDDEN_FRAGMENT);
  }

  set(shown) {
    this.panel.setShown(shown);
    this.button.textContent = shown ? this.labels.shown : this.labels.hidden;
    this.button.setAttribute('aria-expanded', String(shown));
    this.onChange(shown);
  }
}
