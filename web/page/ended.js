// What the page shows once Quelvar has ended, or could not start: a text and
// a button that loads the page anew.
import { keepCentred } from './fit.js';

// Shows it, with `text` in place of the page's own "Quelvar has ended." when
// one is given.
export function showEnded(text = null) {
  const ended = document.getElementById('ended');
  if (text !== null) document.getElementById('ended-text').textContent = text;
  ended.hidden = false;
  keepCentred(ended, false);
  const again = document.getElementById('start-again');
  again.addEventListener('click', () => window.location.reload());
  again.focus();
}
