// A mouse button held on a control that repeats its action, as the
// desktop's track bars and scroll bars do: the action at once, then again
// every REPEAT_INTERVAL_MS from REPEAT_DELAY_MS on.
export const REPEAT_DELAY_MS = 500;
export const REPEAT_INTERVAL_MS = 50;

// Runs `action` now and repeats it until the function returned is called
// (when the button is let go).
export function repeatWhileHeld(action) {
  action();
  let timer = setTimeout(() => { timer = setInterval(action, REPEAT_INTERVAL_MS); }, REPEAT_DELAY_MS);
  return () => {
    clearTimeout(timer);
    clearInterval(timer);
  };
}
