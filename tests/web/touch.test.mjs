// The page on a phone (mobile emulation with touch): the bar of keys under the screen goes
// in as the typed keys do, a whole book is made with taps and the phone's keyboard alone,
// and the screen and the bar fit a phone held sideways.

import assert from "node:assert/strict";
import { test } from "node:test";

import { Colour, GamePage, useSite } from "./harness.mjs";

const site = useSite();

const landscape = { width: 844, height: 390, hasTouch: true, isMobile: true, deviceScaleFactor: 2 };
const portrait = { width: 390, height: 844, hasTouch: true, isMobile: true, deviceScaleFactor: 2 };

async function phonePage(viewport) {
  const context = await site.browser.createBrowserContext();
  const game = new GamePage(await context.newPage());
  await game.page.setViewport(viewport);
  await game.page.goto(site.server.url);
  await game.waitForTerminal();
  return game;
}

async function tap(game, key) {
  const button = await game.page.$(`#touch-keys [data-key="${key}"]`);
  assert.ok(button !== null, `a ${key} key on the bar`);
  const box = await button.boundingBox();
  await game.page.touchscreen.tap(box.x + box.width / 2, box.y + box.height / 2);
}

// Letters as the phone's own keyboard puts them in: text inserted, no key events.
async function softType(game, text) {
  for (const letter of text) await game.page.keyboard.sendCharacter(letter);
}

// Until the page has written nothing for a while: the key's picture is whole.
async function settled(game) {
  let writes = -1;
  for (;;) {
    await new Promise((resolve) => setTimeout(resolve, 150));
    const now = await game.page.evaluate(() => window.torvenkasStats.writes);
    if (now === writes) return;
    writes = now;
  }
}

test("each key of the bar sends the bytes xterm.js sends for the typed key, in both cursor modes", async () => {
  const game = await phonePage(landscape);
  await game.waitFor("Uusi peli", 10, 31);
  await game.page.evaluate(() => {
    window.sentByTerminal = [];
    window.torvenkasTerm.onData((data) => window.sentByTerminal.push(data));
    window.torvenkasTerm.focus();
  });
  const names = (await game.page.evaluate(() => window.torvenkasKeys.names)).filter((key) => key !== "Break");
  assert.deepEqual(names.sort(), ["ArrowDown", "ArrowLeft", "ArrowRight", "ArrowUp", "Backspace", "Enter",
    "Escape", "PageDown", "PageUp"]);
  for (const applicationCursor of [false, true]) {
    await game.page.evaluate((on) => new Promise((resolve) =>
      window.torvenkasTerm.write(on ? "\x1b[?1h" : "\x1b[?1l", resolve)), applicationCursor);
    for (const name of names) {
      await game.page.evaluate(() => (window.sentByTerminal.length = 0));
      await game.press(name);
      const [typed, bar] = await game.page.evaluate(
        (key, on) => [
          window.sentByTerminal.join(""),
          String.fromCharCode(...window.torvenkasKeys.bytesOf(key, on)),
        ],
        name,
        applicationCursor,
      );
      const what = `${name}, application cursor keys ${applicationCursor}`;
      assert.equal(JSON.stringify(bar), JSON.stringify(typed), what);
    }
  }
  const breakBytes = await game.page.evaluate(() => Array.from(window.torvenkasKeys.bytesOf("Break", false)));
  assert.deepEqual(breakBytes, [3], "Break is Ctrl+C");
});

for (const [held, viewport] of [["sideways", landscape], ["upright", portrait]]) {
  test(`taps on the bar change the screen exactly as the same keys typed do, the phone ${held}`, async () => {
    const tapped = await phonePage(viewport);
    const typed = await phonePage(viewport);
    for (const game of [tapped, typed]) await game.waitFor("Uusi peli", 10, 31);
    const steps = [
      "ArrowDown", "ArrowDown", "ArrowUp", "Enter", "Backspace", "Enter", "Enter", "Enter", "Enter",
      "u", "Enter", "ArrowDown", "ArrowDown", "PageUp", "PageDown", "PageUp", "ArrowRight",
      "ArrowLeft", "ArrowUp", "Escape",
    ];
    for (const step of steps) {
      if (step.length === 1) {
        await softType(tapped, step);
        await typed.type(step);
      } else {
        await tap(tapped, step);
        await typed.press(step);
      }
      await settled(tapped);
      await settled(typed);
      assert.deepEqual(await tapped.screen(), await typed.screen(), `the screens after ${step}`);
    }
    assert.deepEqual([...tapped.errors, ...typed.errors], []);
  });
}

test("a book is designed, titled, printed and its report read with taps and the phone's keyboard", async () => {
  const game = await phonePage(landscape);
  await game.waitFor("Uusi peli", 10, 31);
  await tap(game, "Enter"); // "Uusi peli", the first of the title menu
  for (const promptRow of [8, 10, 12, 14]) {
    await game.waitFor("Kustan", promptRow, 1);
    await tap(game, "Enter");
  }
  await game.waitFor("[A]pua", 9, 30);
  await softType(game, "u");
  await tap(game, "Enter");
  await game.waitFor("Painata kirja!!!", 11, 20);
  await tap(game, "ArrowRight");
  await game.waitFor("?", 3, 50);
  await softType(game, "Kesäyö");
  await tap(game, "Enter");
  await game.waitForColour(4, 20, Colour.Red);
  for (const key of ["ArrowDown", "ArrowDown", "ArrowDown", "ArrowDown", "PageUp", "PageUp"]) await tap(game, key);
  await game.waitFor(" 20  latia.", 8, 51);
  for (const key of ["ArrowDown", "ArrowDown", "ArrowDown"]) await tap(game, key);
  await game.waitForColour(11, 20, Colour.Red);
  await tap(game, "Enter");
  await game.waitFor("Oletko varma, että haluat painattaa kirjan", 12, 1);
  await softType(game, "k");
  await game.waitFor("Kesäyö", 1, 30);
  await game.waitFor("Paina ESCiä!!!", 18, 1);
  await tap(game, "Escape");
  await game.waitUntil(async () => (await game.textAt(18, 1, 14)) !== "Paina ESCiä!!!", "the report left");
  assert.deepEqual(game.errors, []);
});

test("Break needs a long press: a tap leaves the game, a held key ends it", async () => {
  const game = await phonePage(landscape);
  await game.waitFor("Uusi peli", 10, 31);
  await tap(game, "Enter");
  await game.waitFor("Kustan", 8, 1);
  await tap(game, "Break");
  await settled(game);
  assert.match(await game.page.$eval("#touch-keys .hint", (hint) => hint.textContent), /pidä painettuna/);
  assert.doesNotMatch((await game.screen()).join("\n"), /\*Break\*/);

  const button = await (await game.page.$('#touch-keys [data-key="Break"]')).boundingBox();
  await game.page.touchscreen.touchStart(button.x + button.width / 2, button.y + button.height / 2);
  await new Promise((resolve) => setTimeout(resolve, 1000));
  await game.page.touchscreen.touchEnd();
  await game.waitFor("Hit any key to return to system", 9, 1);
});

test("held sideways the screen and the bar fit the phone; upright the page asks to turn it", async () => {
  const sideways = await phonePage(landscape);
  await sideways.waitFor("Uusi peli", 10, 31);
  const fit = await sideways.page.evaluate(() => {
    const within = (element) => {
      const box = element.getBoundingClientRect();
      return box.left >= 0 && box.top >= 0 && box.right <= innerWidth && box.bottom <= innerHeight;
    };
    return {
      screen: within(document.querySelector("#screen .xterm-screen")),
      bar: within(document.getElementById("touch-keys")),
      scrolls: document.scrollingElement.scrollTop !== 0,
      turn: getComputedStyle(document.getElementById("turn-phone")).display,
    };
  });
  assert.deepEqual(fit, { screen: true, bar: true, scrolls: false, turn: "none" });

  // The keyboard key takes the phone's keyboard down (the screen loses the focus) and up again.
  const focused = () => sideways.page.evaluate(() => document.activeElement === window.torvenkasTerm.textarea);
  assert.equal(await focused(), true);
  await tap(sideways, "Keyboard");
  await sideways.page.waitForFunction(() => document.activeElement !== window.torvenkasTerm.textarea);
  await tap(sideways, "Keyboard");
  await sideways.page.waitForFunction(() => document.activeElement === window.torvenkasTerm.textarea);
  // A tap on another key leaves the focus where it is, so the keyboard stays up.
  await tap(sideways, "ArrowDown");
  assert.equal(await focused(), true);

  // The whole screen from a tap, and back.
  await tap(sideways, "Fullscreen");
  await sideways.page.waitForFunction(() => document.fullscreenElement === document.documentElement);
  await tap(sideways, "Fullscreen");
  await sideways.page.waitForFunction(() => document.fullscreenElement === null);

  const upright = await phonePage(portrait);
  await upright.waitFor("Uusi peli", 10, 31);
  const turn = await upright.page.$eval("#turn-phone", (notice) => getComputedStyle(notice).display);
  assert.equal(turn, "block");
});
