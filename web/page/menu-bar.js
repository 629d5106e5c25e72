// The menu bar: commands that run when clicked, and Help, whose menu holds
// Contents and About. Alt or F10 gives it the keyboard with its first item
// highlighted; Left and Right move along it; Enter, Space or Down run a
// command or open Help's menu; Escape (or Alt, F10, a click elsewhere) gives
// the keyboard back to the control that had it. commands maps each item's id
// to what it does.
export class MenuBar {
  constructor(bar, commands) {
    this.bar = bar;
    this.commands = commands;
    this.items = [...bar.querySelectorAll('.bar-item')];
    this.help = bar.querySelector('[aria-haspopup="menu"]');
    this.menu = document.getElementById(this.help.getAttribute('aria-controls'));
    this.menuItems = [...this.menu.querySelectorAll('.menu-item')];
    this.active = null;        // the highlighted bar item
    this.activeEntry = null;   // the highlighted item of the open menu
    this.keyboard = false;     // the bar has the keyboard
    this.returnFocus = null;   // where the keyboard goes back to
    this.pressed = false;      // the mouse button went down on a command
    this.altAlone = false;     // Alt is down and no other key or click came since

    for (const item of this.items) {
      item.addEventListener('pointerdown', (event) => this.pressItem(event, item));
      item.addEventListener('pointerenter', () => {
        if (!this.menu.hidden || this.pressed) this.highlight(item, !this.menu.hidden && item === this.help);
      });
    }
    document.addEventListener('pointerup', (event) => this.releaseItem(event), true);
    for (const entry of this.menuItems) {
      entry.addEventListener('pointerdown', (event) => event.preventDefault());
      entry.addEventListener('pointerenter', () => this.highlightEntry(entry));
      entry.addEventListener('pointerleave', () => this.highlightEntry(null));
      entry.addEventListener('click', () => this.run(entry.id));
    }
    document.addEventListener('pointerdown', (event) => {
      this.altAlone = false;
      if (!this.bar.contains(event.target)) this.leave(false);
    }, true);
    document.addEventListener('keydown', (event) => this.keyDown(event), true);
    document.addEventListener('keyup', (event) => this.keyUp(event), true);
    window.addEventListener('blur', () => {
      this.altAlone = false;
      this.leave(false);
    });
  }

  get isOpen() { return this.keyboard || this.active !== null; }

  highlight(item, openMenu) {
    for (const other of this.items) other.classList.toggle('active', other === item);
    this.active = item;
    if (openMenu) this.openMenu(); else this.closeMenu();
    if (item && this.keyboard) item.focus({ preventScroll: true });
  }

  highlightEntry(entry) {
    for (const other of this.menuItems) other.classList.toggle('active', other === entry);
    this.activeEntry = entry;
    if (entry && this.keyboard) entry.focus({ preventScroll: true });
  }

  openMenu() {
    if (!this.menu.hidden) return;
    this.menu.hidden = false;
    this.help.setAttribute('aria-expanded', 'true');
  }

  closeMenu() {
    if (this.menu.hidden) return;
    this.menu.hidden = true;
    this.help.setAttribute('aria-expanded', 'false');
    this.highlightEntry(null);
  }

  // The bar takes the keyboard, its first item highlighted.
  enter() {
    if (!this.keyboard) this.returnFocus = document.activeElement;
    this.keyboard = true;
    this.highlight(this.items[0], false);
  }

  // Everything closes; with `restoreFocus` the control that had the keyboard
  // before gets it back.
  leave(restoreFocus) {
    const hadKeyboard = this.keyboard;
    this.keyboard = false;
    this.pressed = false;
    this.highlight(null, false);
    if (restoreFocus && hadKeyboard && this.returnFocus && this.returnFocus.isConnected &&
        typeof this.returnFocus.focus === 'function') {
      this.returnFocus.focus({ preventScroll: true });
    } else if (hadKeyboard && this.bar.contains(document.activeElement)) {
      document.activeElement.blur();
    }
    this.returnFocus = null;
  }

  run(id) {
    this.leave(true);
    this.commands[id]();
  }

  pressItem(event, item) {
    if (event.button !== 0) return;
    event.preventDefault();
    if (item === this.help) {
      const wasOpen = !this.menu.hidden;
      this.highlight(wasOpen ? null : item, !wasOpen);
      if (wasOpen) this.leave(true);
      return;
    }
    this.pressed = true;
    this.highlight(item, false);
  }

  // A command runs when the button is let go over it; let go anywhere else,
  // nothing runs.
  releaseItem(event) {
    if (!this.pressed || event.button !== 0) return;
    this.pressed = false;
    const under = document.elementFromPoint(event.clientX, event.clientY);
    const item = under && under.closest('.bar-item');
    if (item && item === this.active && item !== this.help) this.run(item.id);
    else if (this.menu.hidden) this.leave(true);
  }

  // While a dialog is open the main window, and with it the bar, takes no
  // input; after Exit the bar is gone.
  get blocked() { return !this.bar.isConnected || this.bar.closest('[inert]') !== null; }

  keyDown(event) {
    if (this.blocked) return;
    if (event.key === 'Alt') {
      this.altAlone = !event.repeat;
      return;
    }
    this.altAlone = false;
    if (event.key === 'F10' && !event.altKey && !event.ctrlKey && !event.shiftKey && !event.metaKey) {
      event.preventDefault();
      if (this.isOpen) this.leave(true); else this.enter();
      return;
    }
    if (!this.isOpen) return;
    if (!this.keyboard) {
      // A menu opened with the mouse goes on with the keyboard.
      this.keyboard = true;
      this.returnFocus = document.activeElement;
    }
    event.preventDefault();
    event.stopPropagation();
    const index = this.items.indexOf(this.active);
    const step = (by) => this.items[(index + by + this.items.length) % this.items.length];
    const menuOpen = !this.menu.hidden;
    switch (event.key) {
      case 'ArrowLeft':
      case 'ArrowRight': {
        const next = step(event.key === 'ArrowLeft' ? -1 : 1);
        this.highlight(next, menuOpen && next === this.help);
        if (menuOpen && next === this.help) this.highlightEntry(this.menuItems[0]);
        break;
      }
      case 'ArrowUp':
      case 'ArrowDown':
        if (menuOpen) {
          const at = this.menuItems.indexOf(this.activeEntry);
          const by = event.key === 'ArrowUp' ? -1 : 1;
          const next = at < 0 ? (by > 0 ? 0 : this.menuItems.length - 1)
            : (at + by + this.menuItems.length) % this.menuItems.length;
          this.highlightEntry(this.menuItems[next]);
        } else if (this.active === this.help) {
          this.highlight(this.help, true);
          this.highlightEntry(this.menuItems[0]);
        }
        break;
      case 'Enter':
      case ' ':
        if (menuOpen) {
          if (this.activeEntry) this.run(this.activeEntry.id);
        } else if (this.active === this.help) {
          this.highlight(this.help, true);
          this.highlightEntry(this.menuItems[0]);
        } else if (this.active) {
          this.run(this.active.id);
        }
        break;
      case 'Escape':
        if (menuOpen) this.highlight(this.help, false); else this.leave(true);
        break;
      case 'Tab':
        this.leave(true);
        break;
      default:
        break;
    }
  }

  // Alt pressed and let go with no other key between toggles the bar.
  keyUp(event) {
    if (event.key !== 'Alt' || this.blocked) return;
    const alone = this.altAlone;
    this.altAlone = false;
    if (!alone) return;
    event.preventDefault();
    if (this.isOpen) this.leave(true); else this.enter();
  }
}
