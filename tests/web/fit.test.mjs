// The screen in windows of common sizes: wholly in the window, as wide in its 50-row mode
// (the title menu) as in its 25-row mode (the end of a game), wide enough to read, and the
// marks of Ä, Ö and Å drawn where the window is a laptop's or larger.

import assert from "node:assert/strict";
import { test } from "node:test";

import { GamePage, useSite } from "./harness.mjs";

const site = useSite();

// The screen's box as the window shows it (the sideways stretch included).
function screenBox(game) {
  return game.page.evaluate(() => {
    const box = document.querySelector("#screen .xterm-screen").getBoundingClientRect();
    return {
      left: box.left, top: box.top, right: box.right, bottom: box.bottom, width: box.width,
      windowWidth: window.innerWidth, windowHeight: window.innerHeight,
    };
  });
}

function assertWhollyVisible(box, what) {
  assert.ok(box.left >= 0 && box.top >= 0, `${what}: the screen starts inside the window`);
  assert.ok(box.right <= box.windowWidth, `${what}: right edge ${box.right} within ${box.windowWidth}`);
  assert.ok(box.bottom <= box.windowHeight, `${what}: bottom ${box.bottom} within ${box.windowHeight}`);
}

// How many of a cell's pixels are lit, from a picture of the page.
async function litPixels(game, box, rows, row, column) {
  const cellWidth = box.width / 80;
  const cellHeight = (box.bottom - box.top) / rows;
  const clip = {
    x: box.left + (column - 1) * cellWidth,
    y: box.top + (row - 1) * cellHeight,
    width: cellWidth,
    height: cellHeight,
  };
  const picture = await game.page.screenshot({ clip, encoding: "base64" });
  return game.page.evaluate(async (data) => {
    const image = await createImageBitmap(await (await fetch(`data:image/png;base64,${data}`)).blob());
    const canvas = new OffscreenCanvas(image.width, image.height);
    const context = canvas.getContext("2d");
    context.drawImage(image, 0, 0);
    const pixels = context.getImageData(0, 0, image.width, image.height).data;
    let lit = 0;
    for (let i = 0; i < pixels.length; i += 4) if (pixels[i] + pixels[i + 1] + pixels[i + 2] > 150) lit++;
    return lit;
  }, picture);
}

// The marked capitals beside the same letters without marks, on a row the title leaves empty.
async function assertMarksDrawn(game, size) {
  await game.page.evaluate(() => window.torvenkasTerm.write("\x1b[3;2HÖ Ä Å O A A"));
  await game.waitFor("Ö Ä Å O A A", 3, 2);
  await game.page.waitForFunction(() =>
    document.querySelectorAll("#screen .xterm-rows > div")[2].textContent.includes("Ö Ä Å O A A"));
  const box = await screenBox(game);
  const rows = await game.rows();
  for (const [marked, plain, letter] of [[2, 8, "Ö"], [4, 10, "Ä"], [6, 12, "Å"]]) {
    const withMark = await litPixels(game, box, rows, 3, marked);
    const without = await litPixels(game, box, rows, 3, plain);
    assert.ok(withMark >= without + 2, `${size}: the mark of ${letter} drawn (${withMark} vs ${without} pixels)`);
  }
}

const sizes = [
  { width: 1366, height: 768, leastWidth: 720, marks: true },
  { width: 1920, height: 1080, leastWidth: 1100, marks: true },
  { width: 1024, height: 600, leastWidth: 0, marks: false },
];

for (const { width, height, leastWidth, marks } of sizes) {
  test(`at ${width} x ${height} the screen is wholly visible and as wide in both row modes`, async () => {
    const context = await site.browser.createBrowserContext();
    const game = new GamePage(await context.newPage());
    await game.page.setViewport({ width, height });
    await game.page.goto(site.server.url);
    await game.waitForTerminal();
    await game.waitFor("uLos pelistä", 14, 31);
    assert.equal(await game.rows(), 50);
    const fifty = await screenBox(game);
    assertWhollyVisible(fifty, `${width} x ${height}, 50 rows`);
    assert.ok(fifty.width >= leastWidth, `50 rows ${fifty.width} px wide, at least ${leastWidth}`);
    if (marks) await assertMarksDrawn(game, `${width} x ${height}, 50 rows`);

    await game.type("l");
    await game.waitFor("Peli päättyi. Paina jotakin näppäintä,", 11, 20);
    assert.equal(await game.rows(), 25);
    const twentyFive = await screenBox(game);
    assertWhollyVisible(twentyFive, `${width} x ${height}, 25 rows`);
    assert.ok(Math.abs(twentyFive.width - fifty.width) <= 1, `${twentyFive.width} px as ${fifty.width}`);
    assert.ok(
      Math.abs(twentyFive.bottom - fifty.bottom) <= 0.05 * (fifty.bottom - fifty.top),
      "the rows half as tall in the 50-row mode: the same height",
    );
    const size = (box) => `${box.width.toFixed(0)} x ${(box.bottom - box.top).toFixed(0)} px`;
    console.log(`${width} x ${height}: ${size(fifty)} (50 rows), ${size(twentyFive)} (25 rows)`);
    assert.deepEqual(game.errors, []);
    await context.close();
  });
}

test("a browser that gives no font ascent to measure with gets the same fit from the drawn cells", async () => {
  const boxes = [];
  for (const withoutAscent of [false, true]) {
    const context = await site.browser.createBrowserContext();
    const game = new GamePage(await context.newPage());
    if (withoutAscent) {
      // As an older browser's TextMetrics: a width and nothing more (xterm.js, too, then
      // measures the page instead).
      await game.page.evaluateOnNewDocument(() => {
        const measureText = CanvasRenderingContext2D.prototype.measureText;
        const widthOnly = function (text) {
          return { width: measureText.call(this, text).width };
        };
        CanvasRenderingContext2D.prototype.measureText = widthOnly;
        OffscreenCanvasRenderingContext2D.prototype.measureText = widthOnly;
      });
    }
    await game.page.setViewport({ width: 1366, height: 768 });
    await game.page.goto(site.server.url);
    await game.waitForTerminal();
    await game.waitFor("uLos pelistä", 14, 31);
    boxes.push(await screenBox(game));
    assert.deepEqual(game.errors, []);
    await context.close();
  }
  const [measured, drawn] = boxes;
  assertWhollyVisible(drawn, "without the font's ascent");
  assert.ok(Math.abs(drawn.width - measured.width) <= 2, `${drawn.width} px as ${measured.width}`);
  assert.ok(Math.abs(drawn.bottom - measured.bottom) <= 2, `bottom ${drawn.bottom} as ${measured.bottom}`);
});
