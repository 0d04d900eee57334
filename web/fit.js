// The screen's size in the window. The 25-row screen takes the largest font size whose
// 80 x 25 cells fit the room left by the page around it, by width and by height. The 50-row
// screen keeps that same box, as the PC's 50-row mode kept the width and halved each row:
// its font is the largest that fits 50 rows in the box's height, and its cells are stretched
// sideways (a CSS scaleX of the terminal) to the 25-row width. The letters stay drawn by the
// font at a real size, so the dots of Ä and Ö and the ring of Å keep pixel rows of their own;
// a vertical squeeze of the larger font would blur them into the letter.
//
// The cells are worked out from the font's metrics as xterm.js works them out (the width of
// a "W", the font's ascent and descent, rounded to device pixels, times the line height), so
// the terminal's font size is set once a fit: each change of it makes xterm.js measure and
// draw every row again, which at 50 rows costs tens of milliseconds.
(() => {
  "use strict";

  const smallestFont = 4;
  const largestFont = 64;
  const measure = document.createElement("canvas").getContext("2d");
  const measured = new Map();

  // The cell of the terminal at a font size, in CSS pixels (before any stretch).
  function cellAt(term, size) {
    measure.font = `${size}px ${term.options.fontFamily}`;
    const metrics = measure.measureText("W");
    if (!(metrics.fontBoundingBoxAscent > 0)) return drawnCellAt(term, size);
    const dpr = window.devicePixelRatio || 1;
    const charHeight = Math.ceil((metrics.fontBoundingBoxAscent + metrics.fontBoundingBoxDescent) * dpr);
    return { width: metrics.width, height: Math.floor(charHeight * term.options.lineHeight) / dpr };
  }

  // Where the browser does not give the font's ascent (xterm.js then measures the page), the
  // cell as the terminal draws it at that size, once for each size.
  function drawnCellAt(term, size) {
    const key = `${size} ${term.options.lineHeight} ${window.devicePixelRatio}`;
    if (!measured.has(key)) {
      if (term.options.fontSize !== size) term.options.fontSize = size;
      const screen = term.element.querySelector(".xterm-screen");
      measured.set(key, { width: screen.offsetWidth / term.cols, height: screen.offsetHeight / term.rows });
    }
    return measured.get(key);
  }

  // The largest size whose cells, `rows` of them a column, fit `height` (and `width` when given).
  function largestFitting(term, rows, width, height) {
    const fits = (size) => {
      const cell = cellAt(term, size);
      return (width === null || cell.width * term.cols <= width) && cell.height * rows <= height;
    };
    // Below 12 px, on a screen of two device pixels or more to the CSS pixel (a phone's), in
    // half pixels: each is a whole device pixel there, and a small screen needs every one.
    const step = (s) => (s < 12 && window.devicePixelRatio >= 2 ? 0.5 : 1);
    let size = smallestFont;
    while (size < largestFont && fits(size + step(size))) size += step(size);
    return size;
  }

  function frameOf(element) {
    const style = getComputedStyle(element);
    const sum = (...names) => names.reduce((total, name) => total + parseFloat(style[name]), 0);
    return {
      x: sum("paddingLeft", "paddingRight", "borderLeftWidth", "borderRightWidth"),
      y: sum("paddingTop", "paddingBottom", "borderTopWidth", "borderBottomWidth"),
    };
  }

  // The room the screen has: the window less what stands around it. What must fit below the
  // screen without scrolling (the touch keys) is kept free, and the files panel keeps its place
  // beside the screen where the window is wide enough for both.
  function roomFor(box) {
    const frame = frameOf(box);
    const body = getComputedStyle(document.body);
    const bodyX = parseFloat(body.paddingLeft) + parseFloat(body.paddingRight);
    const top = box.getBoundingClientRect().top + window.scrollY;
    const keys = document.getElementById("touch-keys");
    const keysHeight = keys === null || keys.offsetHeight === 0 ? 0 : keys.offsetHeight + 4;
    const beside = document.getElementById("files");
    const besideWidth = beside !== null && window.innerWidth >= 1200 ? beside.offsetWidth + 32 : 0;
    const status = document.getElementById("status");
    const below = status !== null && window.innerHeight >= 500 ? status.offsetHeight + 8 : 0;
    return {
      width: window.innerWidth - bodyX - frame.x - besideWidth - 2,
      height: window.innerHeight - top - frame.y - parseFloat(body.paddingBottom) - keysHeight - below - 2,
    };
  }

  // Fits the terminal `term` (opened in `box`) to the window now; returns what it chose.
  function fitScreen(term, box) {
    const room = roomFor(box);
    const size25 = largestFitting(term, 25, room.width, room.height);
    const cell25 = cellAt(term, size25);
    // A touch screen, a phone held sideways above all, has width to spare and little height:
    // there the cells widen to the room's width (at most twice their own), which leaves the
    // letters' height as it is.
    const widen = window.matchMedia("(pointer: coarse)").matches
      ? Math.max(1, Math.min(2, room.width / (cell25.width * term.cols)))
      : 1;
    const width = cell25.width * term.cols * widen;
    const size = term.rows === 25 ? size25 : largestFitting(term, term.rows, null, cell25.height * 25);
    if (term.options.fontSize !== size) term.options.fontSize = size;
    // The terminal's drawn size as xterm.js rounds it; read back from the page instead, it
    // would make the browser lay out every row now rather than once at the next frame.
    const cell = cellAt(term, size);
    const drawnWidth = Math.round(cell.width * term.cols);
    const drawnHeight = Math.round(cell.height * term.rows);
    const stretch = width / drawnWidth;
    term.element.style.width = `${drawnWidth}px`;
    term.element.style.transformOrigin = "0 0";
    term.element.style.transform = Math.abs(stretch - 1) < 0.002 ? "" : `scaleX(${stretch})`;
    box.style.width = `${width}px`;
    box.style.height = `${drawnHeight}px`;
    return { fontSize: size, stretch };
  }

  window.torvenkasFit = { fitScreen };
})();
