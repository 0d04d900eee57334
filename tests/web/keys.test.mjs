// Keys in the page go through the tty's key input, each key event's bytes as a whole: a lone
// Esc at once, Alt with a letter as one key, and the end of a game, after which the page says
// so and a key starts a new one.

import assert from "node:assert/strict";
import { test } from "node:test";

import { GamePage, useSite } from "./harness.mjs";

const site = useSite();
// Each test's page has a browser context (and so storage) of its own: a page left in the
// middle of a game keeps it, and the next page of the same storage would offer it.

const settle = () => new Promise((resolve) => setTimeout(resolve, 300));

// Once window.timersHeld is set, no timer of a millisecond or more ever fires, as though the
// clock stood still: what still happens needed no wait.
function holdTimersWhenAsked() {
  const original = window.setTimeout.bind(window);
  window.timersHeld = false;
  window.setTimeout = (callback, delay, ...rest) =>
    window.timersHeld && delay > 0 ? 0 : original(callback, delay, ...rest);
}

test("the help screen waits for Esc: an Alt key and a letter leave it shown, a lone Esc leaves without waiting", async () => {
  const game = await GamePage.open(
    await site.browser.createBrowserContext(),
    site.server.url,
    holdTimersWhenAsked,
  );
  await game.startNewGame();
  await game.command("a");
  await game.waitFor("Paina ESCiä.", 13, 4);
  assert.equal(await game.textAt(2, 30, 4), "Apua");
  await game.page.evaluate(() => (window.timersHeld = true));

  await game.page.keyboard.down("Alt");
  await game.press("x");
  await game.page.keyboard.up("Alt");
  await game.type("x");
  await settle();
  assert.equal(await game.textAt(13, 4, 12), "Paina ESCiä.", "Alt+x is a key of its own, not Esc");

  await game.press("Escape");
  await game.waitFor("[A]pua", 9, 30);
  assert.deepEqual(game.errors, []);
});

test("keys without a meaning end a wait for any key and type nothing at the prompt", async () => {
  const game = await GamePage.open(await site.browser.createBrowserContext(), site.server.url);
  await game.startNewGame();
  const keys = ["Home", "End", "Insert", "Delete", "F1", "F10", "F12", "PageDown"];
  for (const key of [...keys, "Control+ArrowLeft", "Shift+F3"]) {
    await game.command("x");
    await game.waitFor("Tuntematon komento", 11, 30);
    const [modifier, name] = key.includes("+") ? key.split("+") : [null, key];
    if (modifier !== null) await game.page.keyboard.down(modifier);
    await game.press(name);
    if (modifier !== null) await game.page.keyboard.up(modifier);
    await game.waitUntil(
      async () => !(await game.row(11)).includes("Tuntematon komento"),
      `${key} to end the wait`,
    );
    await game.waitFor("[A]pua", 9, 30);
    assert.equal(await game.row(10), "", `nothing of ${key} typed at the command prompt`);
  }
  await game.command("u");
  await game.waitFor("Painata kirja!!!", 11, 20); // the command was just "u"
});

test("a game that ends is followed by a new one when a key is pressed", async () => {
  const game = await GamePage.open(await site.browser.createBrowserContext(), site.server.url);
  await game.waitFor("uLos pelistä", 14, 31);
  await game.type("l");
  await game.waitFor("Peli päättyi. Paina jotakin näppäintä,", 11, 20);
  assert.equal(await game.rows(), 25);
  assert.equal(await game.page.evaluate(() => window.torvenkasStats.state), "ended");
  assert.match(await game.page.$eval("#status", (status) => status.textContent), /Peli päättyi/);

  await game.type(" ");
  await game.waitFor("Uusi peli", 10, 31);
  assert.equal(await game.page.evaluate(() => window.torvenkasStats.state), "playing");
});

test("Ctrl+C at a typed line is the game's Break: the game ends, and a key starts another", async () => {
  const game = await GamePage.open(await site.browser.createBrowserContext(), site.server.url);
  await game.waitFor("Uusi peli", 10, 31);
  await game.type("u");
  await game.waitFor("Kustan", 8, 1);
  await game.page.keyboard.down("Control");
  await game.press("c");
  await game.page.keyboard.up("Control");
  await game.waitFor("Hit any key to return to system", 9, 1);
  assert.match(await game.row(8), /\*Break\*$/);
  await settle(); // keys typed during the pause after *Break* are dropped, as in the terminal
  await game.type("x");
  await game.waitFor("Peli päättyi. Paina jotakin näppäintä,", 11, 20);
  await game.type("x");
  await game.waitFor("Uusi peli", 10, 31);
});

// Counts every timer and animation frame the page asks for.
function countTimers() {
  window.timersAsked = 0;
  for (const name of ["setTimeout", "setInterval", "requestAnimationFrame"]) {
    const original = window[name].bind(window);
    window[name] = (...args) => {
      window.timersAsked += 1;
      return original(...args);
    };
  }
}

test("while the game waits for a key the page asks for no timer, nor for a lone Esc", async () => {
  const game = await GamePage.open(await site.browser.createBrowserContext(), site.server.url, countTimers);
  await game.startNewGame();
  await settle();
  const asked = () => game.page.evaluate(() => window.timersAsked);
  const idle = await asked();
  await new Promise((resolve) => setTimeout(resolve, 1000));
  assert.equal(await asked(), idle, "a second of waiting for a key");

  await game.command("a");
  await game.waitFor("Paina ESCiä.", 13, 4);
  await settle();
  const beforeEsc = await asked();
  await game.press("Escape");
  await game.waitFor("[A]pua", 9, 30);
  await settle();
  // xterm.js drawing the new picture; the game itself waits for nothing after a lone Esc.
  assert.ok((await asked()) - beforeEsc <= 2, `${(await asked()) - beforeEsc} timers for one Esc`);
});
