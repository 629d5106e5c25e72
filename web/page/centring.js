// Keeps a window in the middle of the browser window, on whole pixels (text
// on half a pixel comes out blurred). Where the browser window is too small
// for it, it stays at the top or left edge and the page scrolls.
export class Centring {
  constructor(element) {
    this.element = element;
    this.update = this.update.bind(this);
    window.addEventListener('resize', this.update);
    this.update();
  }

  update() {
    if (!this.element.isConnected) {
      window.removeEventListener('resize', this.update);
      return;
    }
    const space = document.documentElement;
    const left = Math.max(0, Math.floor((space.clientWidth - this.element.offsetWidth) / 2));
    const top = Math.max(0, Math.floor((space.clientHeight - this.element.offsetHeight) / 2));
    this.element.style.left = `${left}px`;
    this.element.style.top = `${top}px`;
  }
}
