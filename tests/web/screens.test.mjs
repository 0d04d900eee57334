// The game as a player meets it in the page: the title screen in its colours at 50 rows, a
// new game, one book designed on the live form, printed, and its report.

import assert from "node:assert/strict";
import { test } from "node:test";

import { Colour, GamePage, useSite } from "./harness.mjs";

const site = useSite();
// Each test's page has a browser context (and so storage) of its own: a page left in the
// middle of a game keeps it, and the next page of the same storage would offer it.

test("the title screen: the menu in cyan with its highlight in red, 50 rows, Finnish letters", async () => {
  const game = await GamePage.open(await site.browser.createBrowserContext(), site.server.url);
  await game.waitFor("***T*O*R*V*E*N*K*A*S* *P*E*L*I***", 8, 23);
  assert.equal(await game.rows(), 50);
  assert.deepEqual((await game.screen()).slice(9, 14), [
    " ".repeat(30) + "Uusi peli",
    " ".repeat(30) + "Tekijät ja apua",
    " ".repeat(30) + "Säätimet",
    " ".repeat(30) + "Parhaat pisteet",
    " ".repeat(30) + "uLos pelistä",
  ]);
  assert.equal(await game.colour(8, 23), Colour.Cyan);
  assert.equal(await game.colour(10, 31), Colour.Red);
  assert.equal(await game.colour(11, 31), Colour.Cyan);

  await game.press("ArrowDown");
  await game.waitForColour(11, 31, Colour.Red);
  assert.equal(await game.colour(10, 31), Colour.Cyan);

  const page = await game.page.evaluate(() => ({
    title: document.title,
    heading: document.querySelector("h1").textContent,
    lines: Array.from(document.querySelectorAll("header p"), (p) => p.lang),
  }));
  assert.deepEqual(page, { title: "Torvenkas", heading: "Torvenkas", lines: ["fi", "en"] });
  // Everything from the page's own host, the font included: it plays offline from anywhere.
  assert.deepEqual(
    game.requests.filter((url) => !url.startsWith(site.server.url) && !url.startsWith("data:")),
    [],
  );
  assert.ok(game.requests.some((url) => url.endsWith("/fonts/torvenkas-mono.woff2")));
  assert.ok(await game.page.evaluate(() => document.fonts.check('16px "Torvenkas Mono"')));
  assert.deepEqual(game.errors, []);
});

test("a new game, a book designed on the form, printed, and its report", async () => {
  const game = await GamePage.open(await site.browser.createBrowserContext(), site.server.url);
  await game.startNewGame();
  await game.command("u");
  await game.waitFor("Painata kirja!!!", 11, 20);
  await game.waitFor(" 10  sivua.", 4, 51); // the first cost step ran
  assert.equal(await game.colour(3, 20), Colour.Red);
  assert.equal(await game.colour(4, 20), Colour.LightGrey);
  assert.equal(await game.colour(11, 20), Colour.LightGreen);

  await game.press("ArrowRight");
  await game.waitFor("?", 3, 50);
  await game.type("Aarresaari");
  await game.press("Enter");
  await game.waitForColour(4, 20, Colour.Red);
  await game.press("PageUp", "PageUp");
  await game.waitFor(" 110  sivua.", 4, 51);
  await game.press("ArrowDown", "ArrowRight", "ArrowRight", "ArrowRight", "ArrowRight");
  await game.waitFor(" 5  henkilöä.", 5, 51);
  await game.press("ArrowDown", "ArrowDown", "ArrowDown", "PageUp", "PageUp");
  await game.waitFor(" 20  latia.", 8, 51);
  assert.equal(await game.textAt(3, 52, 10), "Aarresaari");

  await game.press("ArrowDown", "ArrowDown", "ArrowDown");
  await game.waitForColour(11, 20, Colour.Red);
  await game.press("Enter");
  await game.waitFor("Oletko varma, että haluat painattaa kirjan", 12, 1);
  await game.type("k");

  await game.waitFor("Aarresaari", 1, 30);
  await game.waitFor("Paina ESCiä!!!", 18, 1);
  const screen = await game.screen();
  assert.equal(screen[1], " ".repeat(29) + "Aapo Kivirant");
  assert.equal(screen[3], "Painettu Sony II 144bbs:llä.");
  assert.equal(screen[5], "Vuosi           :  1901");
  assert.equal(screen[6], "Kirjan: sivut   :  110  sivua.");
  assert.equal(screen[12], "Painetut kirjat :  1000  kirjaa.");
  assert.equal(await game.colour(1, 30), Colour.Green); // the first report's colour
  assert.equal(await game.colour(18, 1), Colour.Red);

  await game.press("Escape");
  await game.waitFor("[U]usi kirja", 4, 30);
  assert.deepEqual(game.errors, []);
});
