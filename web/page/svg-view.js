// Shows SVG documents, one after another, inline in an element of the page.
// Each is compared with the one shown before it element by element and only
// the elements that differ are replaced: a graph made again as its run goes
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

// Makes `shown`'s children equal to `next`'s. Where the number or kinds of
// their elements differ (an axis gained a tick) all are replaced.
function updateChildren(shown, next) {
  const before = [...shown.children];
  const after = [...next.children];
  if (before.length !== after.length || before.some((child, i) => child.localName !== after[i].localName)) {
    shown.replaceChildren(...[...next.childNodes].map((node) => document.importNode(node, true)));
    return;
  }
  before.forEach((child, i) => {
    const wanted = after[i];
    if (child.isEqualNode(wanted)) return;
    if (child.children.length > 0 && sameTagAndAttributes(child, wanted)) updateChildren(child, wanted);
    else child.replaceWith(document.importNode(wanted, true));
  });
}
