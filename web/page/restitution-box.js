// The editable restitution combo box, as the desktop's works:
// - A typed character goes in at the caret (over the selection); when the
//   whole text then begins an item, the item's rest is filled in after the
//   caret and selected ("0." becomes "0.25" with "25" selected).
// - Deleting, pasting and the like change the text without completing it.
// - Whenever the user's edit leaves a text that names an item, that item is
//   the current one; a text that names none leaves the last one current.
// - Up and Down select the item before or after the current one and put its
//   text in.
// - The button, Alt+Down or F4 open the list; a pick puts the item's text in.
// onChange() runs after each change of the text by the user and after each
// selection of an item; selectedItem() is then the index of the item the
// text names, or -1.
export class RestitutionBox {
  constructor(element, onChange) {
    this.element = element;
    this.edit = element.querySelector('.combo-edit');
    this.button = element.querySelector('.combo-button');
    this.list = element.querySelector('.combo-list');
    this.options = [...this.list.querySelectorAll('.combo-item')];
    this.items = this.options.map((option) => option.textContent);
    this.onChange = onChange;
    this.currentIndex = this.items.indexOf(this.edit.value);
    this.highlighted = -1;
    this.options.forEach((option, index) => {
      option.id = `${this.list.id}-${index}`;
      option.addEventListener('pointerdown', (event) => event.preventDefault());
      option.addEventListener('pointermove', () => this.highlight(index));
      option.addEventListener('click', () => this.pick(index));
    });

    this.edit.addEventListener('beforeinput', (event) => this.beforeInput(event));
    this.edit.addEventListener('input', () => this.edited());
    this.edit.addEventListener('keydown', (event) => this.keyDown(event));
    this.edit.addEventListener('blur', () => this.closeList());
    this.button.addEventListener('pointerdown', (event) => {
      if (event.button !== 0 || this.edit.disabled) return;
      event.preventDefault();
      // A finger on the button opens the list and no screen keyboard; one
      // on the field itself brings the keyboard back.
      if (event.pointerType !== 'mouse') this.edit.inputMode = 'none';
      this.edit.focus();
      if (this.list.hidden) this.openList(); else this.closeList();
    });
    // A tap is taken by the nearest control that answers clicks: the button
    // answers them, so that one near its middle is not given to the field.
    this.button.addEventListener('click', (event) => event.preventDefault());
    this.edit.addEventListener('pointerdown', () => this.edit.removeAttribute('inputmode'));
    this.edit.addEventListener('blur', () => this.edit.removeAttribute('inputmode'));
  }

  get text() { return this.edit.value; }

  selectedItem() { return this.items.indexOf(this.edit.value); }

  setEnabled(enabled) {
    this.closeList();
    this.edit.disabled = !enabled;
    this.element.classList.toggle('disabled', !enabled);
  }

  // A typed character: in at the caret, then completed. Everything else that
  // edits the text is left to the field.
  beforeInput(event) {
    if (event.inputType !== 'insertText' || event.data === null || event.isComposing) return;
    event.preventDefault();
    const text = this.edit.value;
    const start = this.edit.selectionStart;
    const end = this.edit.selectionEnd;
    const typed = text.slice(0, start) + event.data + text.slice(end);
    const caret = start + event.data.length;
    const completion = this.items.find((item) => item.toLowerCase().startsWith(typed.toLowerCase()));
    if (completion === undefined) {
      this.edit.value = typed;
      this.edit.setSelectionRange(caret, caret);
    } else {
      this.edit.value = typed.slice(0, caret) + completion.slice(caret);
      this.edit.setSelectionRange(caret, this.edit.value.length);
    }
    this.edited();
  }

  // The user changed the text: the item it names, if any, becomes current.
  edited() {
    const index = this.selectedItem();
    if (index >= 0) this.currentIndex = index;
    this.onChange();
  }

  keyDown(event) {
    if (this.edit.disabled) return;
    const listOpen = !this.list.hidden;
    if ((event.key === 'ArrowDown' && event.altKey) || (event.key === 'F4' && !event.altKey)) {
      if (listOpen) this.closeList(); else this.openList();
    } else if (listOpen && (event.key === 'ArrowUp' || event.key === 'ArrowDown')) {
      const step = event.key === 'ArrowUp' ? -1 : 1;
      this.highlight(Math.min(this.items.length - 1, Math.max(0, this.highlighted + step)));
    } else if (listOpen && (event.key === 'Enter' || event.key === 'Tab')) {
      if (this.highlighted >= 0) this.pick(this.highlighted);
      if (event.key === 'Tab') return;
    } else if (listOpen && event.key === 'Escape') {
      this.closeList();
    } else if ((event.key === 'ArrowUp' || event.key === 'ArrowDown') && !event.ctrlKey && !event.metaKey) {
      this.select(this.currentIndex + (event.key === 'ArrowUp' ? -1 : 1));
    } else {
      return;
    }
    event.preventDefault();
  }

  // Makes `index` the current item when it is one and not already current.
  select(index) {
    if (index < 0 || index >= this.items.length || index === this.currentIndex) return;
    this.setCurrent(index);
    this.onChange();
  }

  setCurrent(index) {
    this.currentIndex = index;
    this.edit.value = this.items[index];
    const end = this.edit.value.length;
    this.edit.setSelectionRange(end, end);
  }

  openList() {
    this.list.hidden = false;
    this.edit.setAttribute('aria-expanded', 'true');
    this.highlight(this.currentIndex);
  }

  closeList() {
    if (this.list.hidden) return;
    this.list.hidden = true;
    this.edit.setAttribute('aria-expanded', 'false');
    this.edit.removeAttribute('aria-activedescendant');
  }

  highlight(index) {
    this.highlighted = index;
    this.options.forEach((option, i) => {
      option.classList.toggle('active', i === index);
      option.setAttribute('aria-selected', String(i === index));
    });
    if (index >= 0) this.edit.setAttribute('aria-activedescendant', this.options[index].id);
  }

  // A pick from the list: the item becomes current, whether it was or not.
  pick(index) {
    this.closeList();
    this.setCurrent(index);
    this.onChange();
  }
}
