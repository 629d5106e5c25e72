// Shows SVG documents, one after another, inline in an element of the page.
// Each is compared with the one shown before it node by node and only the
// nodes that differ are changed: a graph made again as its run goes
// on keeps most of its frames, axes and labels, and the browser then styles,
// lays out and paints only what changed. (An <img> given each document as a
// data: URL builds a whole new document for every one: about 100 ms of main
// thread each time with the processor slowed 6 times, enough to make the
// animation's next tick late.)
const parser = new DOMParser();

export class SvgView {
  // `element`: where the documents are shown; it holds nothing else.
  constructor(element) {
    this.element = element;
  }

  // `markup`: a whole SVG document as text.
  show(markup) {
    const next = parser.parseFromString(markup, 'image/svg+xml').documentElement;
    if (next.localName !== 'svg') throw new Error('the graph could not be read');
    const shown = this.element.firstElementChild;
    if (shown && sameTagAndAttributes(shown, next)) updateChildren(shown, next);
    else this.element.replaceChildren(document.importNode(next, true));
  }
}

function sameTagAndAttributes(a, b) {
  if (a.localName !== b.localName || a.attributes.length !== b.attributes.length) return false;
  for (const { name, value } of b.attributes) {
    if (a.getAttribute(name) !== value) return false;
  }
  return true;
}

// Makes `shown`'s child nodes equal to `next`'s. The nodes the two share at
// their beginnings and ends stay; between them, where the numbers match
// (lines that moved), each node is updated in place, and where they do not
// (a mark added, an axis with more ticks) the old ones make way for the new.
function updateChildren(shown, next) {
  const before = [...shown.childNodes];
  const after = [...next.childNodes];
  let start = 0;
  while (start < before.length && start < after.length && before[start].isEqualNode(after[start])) ++start;
  let endBefore = before.length;
  let endAfter = after.length;
  while (endBefore > start && endAfter > start && before[endBefore - 1].isEqualNode(after[endAfter - 1])) {
    --endBefore;
    --endAfter;
  }
  const old = before.slice(start, endBefore);
  const wanted = after.slice(start, endAfter);
  if (old.length === wanted.length) {
    old.forEach((node, i) => updateNode(node, wanted[i]));
    return;
  }
  const following = before[endBefore] ?? null;
  for (const node of old) node.remove();
  for (const node of wanted) shown.insertBefore(document.importNode(node, true), following);
}

// Makes `node` equal to `wanted`: an element of the same kind keeps its
// place and the browser's box for it (a curve gets its new points, a label
// its new text); anything else is replaced.
function updateNode(node, wanted) {
  if (node.nodeType !== Node.ELEMENT_NODE || wanted.nodeType !== Node.ELEMENT_NODE || node.localName !== wanted.localName) {
    node.replaceWith(document.importNode(wanted, true));
  } else if (node.children.length > 0 || wanted.children.length > 0) {
    if (sameTagAndAttributes(node, wanted)) updateChildren(node, wanted);
    else node.replaceWith(document.importNode(wanted, true));
  } else {
    for (const { name } of [...node.attributes]) {
      if (!wanted.hasAttribute(name)) node.removeAttribute(name);
    }
    for (const { name, value } of wanted.attributes) {
      if (node.getAttribute(name) !== value) node.setAttribute(name, value);
    }
    if (node.textContent !== wanted.textContent) node.textContent = wanted.textContent;
  }
}
