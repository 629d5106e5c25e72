// The parts that a track bar or a scroll bar is drawn with: empty elements
// that the style sheet draws, hidden from assistive technology, which is
// told the control's value instead.

// Adds a part of class `name` to `parent` and returns it.
export function addPart(parent, name) {
  const part = document.createElement('div');
  part.className = name;
  part.setAttribute('aria-hidden', 'true');
  parent.appendChild(part);
  return part;
}
