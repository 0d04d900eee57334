// The screen's size in the window. The 25-row screen takes the largest whole font size whose
// 80 x 25 cells fit the room left by the page around it, by width and by height. The 50-row
// screen keeps that same box, as the PC's 50-row mode kept the width and halved each row:
// its font is the largest that fits 50 rows in the box's height, and its cells are stretched
// sideways (a CSS scaleX of the terminal) to the 25-row width. The letters stay drawn by the
// font at a real size, so hinting keeps the dots of Ä and Ö and the ring of Å on pixel rows of
// their own; a vertical squeeze of the larger font would blur them into the letter.
(() => {
  "use strict";

  const smallestFont = 4;
  const largestFont = 64;

  // The cell of the terminal at a font size, in CSS pixels (before any stretch).
  function cellAt(term, size) {
    if (term.options.fontSize !== size) term.options.fontSize = size;
    const screen = term.element.querySelector(".xterm-screen");
    return { width: screen.offsetWidth / term.cols, height: screen.offsetHeight / term.rows };
  }

  // The largest size whose cells, `rows` of them a column, fit `height` (and `width` when given).
  function largestFitting(term, rows, width, height) {
    const guess = cellAt(term, term.options.fontSize);
    const ratio = Math.min(
      width === null ? Infinity : width / (term.cols * guess.width),
      height / (rows * guess.height),
    );
    let size = Math.max(smallestFont, Math.min(largestFont, Math.floor(term.options.fontSize * ratio)));
    const fits = (s) => {
      const cell = cellAt(term, s);
      return (width === null || cell.width * term.cols <= width) && cell.height * rows <= height;
    };
    while (size > smallestFont && !fits(size)) size -= 1;
    while (size < largestFont && fits(size + 1)) size += 1;
    return size;
  }

  // The room the screen has: the window less what stands around it. `reserved` is the height
  // of what must fit below the screen without scrolling (the touch keys), and the files
  // panel keeps its place beside the screen where the window is wide enough for both.
  function roomFor(box, reserved) {
    const style = getComputedStyle(box);
    const frameX = parseFloat(style.paddingLeft) + parseFloat(style.paddingRight) +
      parseFloat(style.borderLeftWidth) + parseFloat(style.borderRightWidth);
    const frameY = parseFloat(style.paddingTop) + parseFloat(style.paddingBottom) +
      parseFloat(style.borderTopWidth) + parseFloat(style.borderBottomWidth);
    const body = getComputedStyle(document.body);
    const bodyX = parseFloat(body.paddingLeft) + parseFloat(body.paddingRight);
    const bodyBottom = parseFloat(body.paddingBottom);
    const top = box.getBoundingClientRect().top + window.scrollY;
    const beside = document.getElementById("files");
    const besideWidth = beside !== null && window.innerWidth >= 1200 ? beside.offsetWidth + 32 : 0;
    const status = document.getElementById("status");
    const below = status !== null && window.innerHeight >= 500 ? status.offsetHeight + 8 : 0;
    return {
      width: window.innerWidth - bodyX - frameX - besideWidth - 2,
      height: window.innerHeight - top - frameY - bodyBottom - reserved - below - 2,
    };
  }

  // Fits the terminal `term` (opened in `box`) to the window now; returns what it chose.
  function fitScreen(term, box) {
    const keys = document.getElementById("touch-keys");
    const room = roomFor(box, keys === null ? 0 : keys.offsetHeight + 4);
    const size25 = largestFitting(term, 25, room.width, room.height);
    const cell25 = cellAt(term, size25);
    // A phone held sideways has width to spare and no height: there the cells widen to the
    // room's width (at most twice their own), which the letters' height does not change.
    const widen = window.matchMedia("(pointer: coarse)").matches
      ? Math.max(1, Math.min(2, room.width / (cell25.width * term.cols)))
      : 1;
    const width = cell25.width * term.cols * widen;
    const height = cell25.height * 25;
    let size = size25;
    if (term.rows !== 25) size = largestFitting(term, term.rows, null, height);
    const cell = cellAt(term, size);
    const stretch = width / (cell.width * term.cols);
    term.element.style.width = `${cell.width * term.cols}px`;
    term.element.style.transformOrigin = "0 0";
    term.element.style.transform = Math.abs(stretch - 1) < 0.001 ? "" : `scaleX(${stretch})`;
    box.style.width = `${width}px`;
    box.style.height = `${cell.height * term.rows}px`;
    return { fontSize: size, stretch };
  }

  window.torvenkasFit = { fitScreen };
})();
