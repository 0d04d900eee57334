// The bytes of the keys a touch screen lacks, as xterm.js sends them when the key is typed:
// the game reads a tapped key and a typed one alike. The arrows follow the terminal's cursor
// key mode (the game asks for the application mode, ESC O A; a plain terminal sends ESC [ A).
(() => {
  "use strict";

  const arrows = { ArrowUp: "A", ArrowDown: "B", ArrowRight: "C", ArrowLeft: "D" };
  const others = {
    PageUp: "\x1b[5~",
    PageDown: "\x1b[6~",
    Enter: "\r",
    Escape: "\x1b",
    Backspace: "\x7f",
    Break: "\x03", // Ctrl+C
  };

  // The bytes of the key `name`, or null for a key that is not one of the bar's.
  function bytesOf(name, applicationCursor) {
    let text = null;
    if (Object.hasOwn(arrows, name)) text = (applicationCursor ? "\x1bO" : "\x1b[") + arrows[name];
    else if (Object.hasOwn(others, name)) text = others[name];
    return text === null ? null : Uint8Array.from(text, (c) => c.charCodeAt(0));
  }

  window.torvenkasKeys = { bytesOf, names: [...Object.keys(arrows), ...Object.keys(others)] };
})();
