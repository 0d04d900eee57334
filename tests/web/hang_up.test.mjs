// A page hidden or left in the middle of a game keeps it as the interrupted game: the next
// load of the page offers it and resumes it; a page shown again plays on; a game that ends
// in the page leaves none behind.

import assert from "node:assert/strict";
import { test } from "node:test";

import { GamePage, useSite } from "./harness.mjs";
import { repayAtTheBank, save } from "./play.mjs";

const site = useSite();

async function moneyOnStatistics(game) {
  await game.command("i");
  await game.waitFor("Tilastotiedot", 1, 30);
  const money = await game.row(2);
  await game.press("Escape");
  await game.waitFor("[L]ataa", 8, 30);
  return money;
}

// Another tab brought to the front hides the game's page; it has written its files through
// to the browser's storage once that is done (looked for from here: a hidden page draws no
// frames to wait on).
async function hideBehindAnotherTab(game, context) {
  const stored = await game.filesStored();
  const other = await context.newPage();
  await other.goto("about:blank");
  await game.waitUntil(
    () =>
      game.page.evaluate(
        (count) => window.torvenkasStats.filesStored > count && !window.torvenkasStats.storing,
        stored,
      ),
    "the hidden page's files stored",
  );
  return other;
}

test("a page hidden, then closed without a save, offers its game at the next load and resumes it", async () => {
  const context = await site.browser.createBrowserContext();
  const game = await GamePage.open(context, site.server.url);
  await game.startNewGame();
  await save(game, 1, "Aamupeli");
  await repayAtTheBank(game, "200000");
  const other = await hideBehindAnotherTab(game, context);

  // Back on the hidden tab, the game goes on as it was.
  await game.page.bringToFront();
  const money = await moneyOnStatistics(game);
  assert.equal(money, "    Rahaa                 : 300000  latia.");
  await game.page.close();
  await other.close();

  const again = await GamePage.open(context, site.server.url);
  await again.waitFor("Edellinen peli jäi kesken.", 8, 15);
  assert.equal(await again.row(11), "              Vilhar-Kaldenbom osake-yhtiö");
  assert.equal(await again.row(12), "              Vuosi  1900");
  assert.equal(await again.row(13), "              Rahaa  300000  latia");
  assert.match(await again.row(9), /^ {14}Keskeytetty \d+\.\d+\.\d{4} klo \d+\.\d\d$/);
  const stored = await again.filesStored();
  await again.command("k");
  await again.waitFor("[L]ataa", 8, 30);
  assert.equal(await moneyOnStatistics(again), money);
  await again.waitForFilesStored(stored);  // the interrupted game removed, there too

  // Offered once: the next load shows the title, and the save made before is as it was.
  await again.reload();
  await again.waitFor("Uusi peli", 10, 31);
  assert.deepEqual(await again.page.evaluate(() => window.torvenkasFiles.names()), [
    "save001.kts",
    "save001.sav",
  ]);
  assert.deepEqual(again.errors, []);
});

test("a game that ends in the page after it was hidden leaves no interrupted game", async () => {
  const context = await site.browser.createBrowserContext();
  const game = await GamePage.open(context, site.server.url);
  await game.startNewGame();
  const other = await hideBehindAnotherTab(game, context);
  await other.close();
  await game.page.bringToFront();

  const stored = await game.filesStored();
  await game.command("exit");
  await game.waitFor("Oletko varma", 9, 15);
  await game.command("k");
  await game.waitFor("Uusi peli", 10, 31);
  await game.type("l");
  await game.waitUntil(
    () => game.page.evaluate(() => window.torvenkasStats.state === "ended"),
    "the page saying that the game has ended",
  );
  await game.waitForFilesStored(stored);
  await game.reload();
  await game.waitFor("Uusi peli", 10, 31);
  assert.deepEqual(game.errors, []);
});
