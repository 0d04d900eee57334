// The game's files in the browser: a save kept across a reload and quick-loaded, the bytes
// the page writes being the terminal's (tests/records/saves_across_builds_test.cpp holds the
// same files), a save the terminal build wrote put in through the upload button, the note of
// an upload kept in sight, the best-player record of a game completed in the page kept across
// a reload, and every file exported as one zip and imported again after the site's data was
// cleared.

import assert from "node:assert/strict";
import fs from "node:fs";
import { createRequire } from "node:module";
import os from "node:os";
import path from "node:path";
import { test } from "node:test";
import { fileURLToPath } from "node:url";

import { Colour, GamePage, repository, useSite } from "./harness.mjs";
import { printBook, quickLoad, repayAtTheBank, save, storedFiles } from "./play.mjs";

const fixtures = path.join(path.dirname(fileURLToPath(import.meta.url)), "fixtures");

const site = useSite();

// Storage of its own for each test: a browser context keeps IndexedDB apart from the others,
// and across reloads of its pages.
async function freshPage() {
  const context = await site.browser.createBrowserContext();
  return GamePage.open(context, site.server.url);
}

async function statistics(game) {
  await game.command("i");
  await game.waitFor("Tilastotiedot", 1, 30);
  return game.screen();
}

function pageFile(game, name) {
  return game.page.evaluate(
    (file) => Array.from(window.torvenkasFiles.read(file)),
    name,
  );
}

test("a save to slot 1 is kept across a reload, quick-loads, and is the terminal's bytes", async () => {
  const game = await freshPage();
  await game.startNewGame();
  await repayAtTheBank(game, "200000");

  await game.command("t");
  await game.waitFor("Pelin tallennus", 1, 30);
  await game.waitFor("Anna tallennettava numero(1,2 tai ENTER=takaisin):", 6, 1);
  await game.command("1");
  await game.waitFor("Tallennuksen nimi:", 7, 1);
  const stored = await game.filesStored();
  await game.command("Kesäpeli");
  await game.waitFor("[L]ataa", 8, 30);
  await game.waitForFilesStored(stored);

  for (const name of ["save001.sav", "save001.kts"]) {
    const written = Buffer.from(await pageFile(game, name));
    assert.deepEqual(written, fs.readFileSync(path.join(fixtures, "page", name)), name);
  }
  const links = await game.page.$$eval("#file-list a", (all) => all.map((a) => a.textContent));
  assert.deepEqual(links, ["save001.kts", "save001.sav"]);

  await game.reload();
  await quickLoad(game, 1, "Kesäpeli");
  const screen = await statistics(game);
  assert.equal(screen[1], "    Rahaa                 : 300000  latia.");
  assert.equal(screen[2], "    Velka                 : 800000  latia.");
  assert.equal(screen[3], "    Maks. velat           : 200000  latia.");
  assert.equal(await game.colour(2, 5), Colour.LightGrey);
  await game.press("Escape");
  await game.waitFor("[A]pua", 9, 30);
  assert.deepEqual(game.errors, []);
});

test("a save the terminal build wrote, uploaded beside the screen, loads", async () => {
  const game = await freshPage();
  await game.waitFor("Uusi peli", 10, 31);
  const stored = await game.filesStored();
  const upload = await game.page.$("#upload");
  await upload.uploadFile(
    path.join(fixtures, "terminal", "save002.sav"),
    path.join(fixtures, "terminal", "save002.kts"),
  );
  await game.waitForFilesStored(stored);
  assert.match(await game.page.$eval("#file-note", (note) => note.textContent), /save002\.sav/);

  await game.page.focus("#screen textarea");
  await quickLoad(game, 2, "Päätteestä");
  const screen = await statistics(game);
  assert.equal(screen[1], "    Rahaa                 : 4321000  latia.");
  assert.equal(screen[2], "    Velka                 : 0  latia.");
  assert.deepEqual(game.errors, []);
});

// A long note must not push the files panel under the screen, and where the window is too
// narrow for the panel beside the screen, the screen taking the keys back must not scroll
// the note away.
test("the note of an upload stays in sight, the files beside the screen or under it", async () => {
  for (const [width, height] of [
    [1200, 1000],
    [800, 600],
  ]) {
    const game = await freshPage();
    await game.waitFor("Uusi peli", 10, 31);
    await game.page.setViewport({ width, height });
    await game.page.$eval("#upload", (upload) => upload.scrollIntoView({ block: "nearest" }));
    const upload = await game.page.$("#upload");
    const names = ["terminal/save002.sav", "terminal/save002.kts", "page/save001.sav", "page/save001.kts"];
    await upload.uploadFile(...names.map((name) => path.join(fixtures, name)));
    await game.page.waitForFunction(() => document.querySelector("#file-note").textContent !== "");
    await game.page.evaluate(() => new Promise((done) => requestAnimationFrame(() => done())));
    const place = await game.page.$eval("#file-note", (note) => {
      const box = note.getBoundingClientRect();
      return { top: box.top, bottom: box.bottom, window: window.innerHeight };
    });
    // Within a pixel: a scroll lands on whole pixels, the note's box may not.
    const seen = place.top >= -1 && place.bottom <= place.window + 1;
    assert.ok(seen, `${width} x ${height}: ${JSON.stringify(place)}`);
    assert.ok(await game.page.evaluate(() => document.activeElement.closest("#screen") !== null));
  }
});

test("an upload that is not one of the game's files is refused and nothing is written", async () => {
  const game = await freshPage();
  await game.waitFor("Uusi peli", 10, 31);
  const upload = await game.page.$("#upload");
  await upload.uploadFile(path.join(fixtures, "..", "harness.mjs"));
  await game.page.waitForFunction(() => document.querySelector("#file-note").textContent !== "");
  assert.match(await game.page.$eval("#file-note", (note) => note.textContent), /harness\.mjs/);
  const links = await game.page.$$eval("#file-list a", (all) => all.length);
  assert.equal(links, 0);
});

// The terminal's save of a game one book from its end, put in through the upload button and
// quick-loaded.
async function loadNearTheEnd(game) {
  const upload = await game.page.$("#upload");
  await upload.uploadFile(
    path.join(fixtures, "near-the-end", "save001.sav"),
    path.join(fixtures, "near-the-end", "save001.kts"),
  );
  await game.page.waitForFunction(() => document.querySelector("#file-note").textContent !== "");
  await game.page.focus("#screen textarea");
  await quickLoad(game, 1, "Loppusuora");
}

test("the best-player record of a game completed in the page is kept across a reload", async () => {
  const game = await freshPage();
  await game.waitFor("Uusi peli", 10, 31);
  await loadNearTheEnd(game);

  await printBook(game, "Aarresaari");
  await game.press("Enter"); // the money is past 25 000 000 and the debt is paid
  await game.waitFor("Pääsit parhaaksi kustantajaksi.", 1, 1);
  const stored = await game.filesStored();
  await game.command("Voittaja");
  await game.waitFor("Nimi                : Voittaja", 10, 1);
  await game.waitForFilesStored(stored);
  const record = Buffer.from(await pageFile(game, "listan.lst")).toString("latin1");
  assert.equal(record.split("\r\n")[1], "Voittaja");
  await game.press("Escape");
  await game.waitFor("***T*O*R*V*E*N*K*A*S* *P*E*L*I***", 8, 23);

  await game.reload();
  await game.waitFor("Parhaat pisteet", 13, 31);
  await game.type("p");
  await game.waitFor("The Best Player of Torvenkas peli:", 1, 19);
  assert.equal(await game.row(4), "Nimi                : Voittaja");
  assert.equal(await game.colour(1, 19), Colour.Cyan);
  assert.deepEqual(game.errors, []);
});

test("without the browser's storage the game still plays and saves, and the page says so", async () => {
  const withoutStorage = () => Object.defineProperty(window, "indexedDB", { value: undefined });
  const context = await site.browser.createBrowserContext();
  const game = await GamePage.open(context, site.server.url, withoutStorage);
  await game.startNewGame();
  assert.match(await game.page.$eval("#status", (status) => status.textContent), /no files/);
  await game.command("t");
  await game.waitFor("Anna tallennettava numero(1,2 tai ENTER=takaisin):", 6, 1);
  await game.command("2");
  await game.waitFor("Tallennuksen nimi:", 7, 1);
  await game.command("Muistiin");
  await game.waitFor("[L]ataa", 8, 30);
  await game.page.waitForFunction(() => document.querySelectorAll("#file-list a").length === 2);
  assert.deepEqual(game.errors, []);
});

const require = createRequire(path.join(repository, "web/package.json"));
const fflate = require("fflate");

// The zip the page's Export all button downloads, read from the download directory.
async function exportAll(game) {
  const directory = fs.mkdtempSync(path.join(os.tmpdir(), "torvenkas-export-"));
  const session = await game.page.createCDPSession();
  await session.send("Browser.setDownloadBehavior", {
    behavior: "allow",
    downloadPath: directory,
    browserContextId: game.page.browserContext().id,
  });
  await game.page.click("#export");
  const archive = path.join(directory, "torvenkas.zip");
  await game.waitUntil(() => fs.existsSync(archive), "the exported zip");
  return archive;
}

test("export all, the site's data cleared, import: the slots and the record come back byte for byte", async () => {
  const game = await freshPage();
  await game.waitFor("Uusi peli", 10, 31);
  await loadNearTheEnd(game);
  await save(game, 2, "Toinen");
  await printBook(game, "Aarresaari");
  await game.press("Enter");
  await game.waitFor("Pääsit parhaaksi kustantajaksi.", 1, 1);
  const stored = await game.filesStored();
  await game.command("Voittaja");
  await game.waitFor("Nimi                : Voittaja", 10, 1);
  await game.waitForFilesStored(stored);
  const before = await storedFiles(game);
  assert.deepEqual(Object.keys(before).sort(), [
    "listan.lst", "save001.kts", "save001.sav", "save002.kts", "save002.sav",
  ]);
  // After the first save the page asked the browser to keep its storage, and says its answer.
  assert.match(await game.page.evaluate(() => window.torvenkasStats.persistence), /granted|refused/);
  assert.notEqual(await game.page.$eval("#persistence", (line) => line.textContent), "");

  const archive = await exportAll(game);
  const inside = fflate.unzipSync(fs.readFileSync(archive));
  assert.deepEqual(
    Object.fromEntries(Object.entries(inside).map(([name, bytes]) => [name, Buffer.from(bytes)])),
    before,
  );

  const session = await game.page.createCDPSession();
  await session.send("Storage.clearDataForOrigin", {
    origin: new URL(site.server.url).origin,
    storageTypes: "all",
  });
  await game.reload();
  await game.waitFor("Uusi peli", 10, 31);
  assert.deepEqual(await storedFiles(game), {});

  const since = await game.filesStored();
  await (await game.page.$("#upload")).uploadFile(archive);
  await game.waitForFilesStored(since);
  assert.deepEqual(await storedFiles(game), before);
  await game.page.focus("#screen textarea");
  await quickLoad(game, 2, "Toinen");
  assert.deepEqual(game.errors, []);
});

test("an imported zip gives only its game files of a game file's size", async () => {
  const game = await freshPage();
  await game.waitFor("Uusi peli", 10, 31);
  const save = fs.readFileSync(path.join(fixtures, "terminal", "save002.sav"));
  const zip = fflate.zipSync({
    "SAVE002.SAV": save,
    "notes.txt": Buffer.from("not the game's"),
    "save002.kts": new Uint8Array(65 * 1024).fill(0x41),
    "kansio/save001.sav": save,
  });
  const directory = fs.mkdtempSync(path.join(os.tmpdir(), "torvenkas-import-"));
  const archive = path.join(directory, "vanhat.zip");
  fs.writeFileSync(archive, zip);
  const since = await game.filesStored();
  await (await game.page.$("#upload")).uploadFile(archive);
  await game.waitForFilesStored(since);
  assert.deepEqual(await storedFiles(game), { "save002.sav": save });
  const note = await game.page.$eval("#file-note", (line) => line.textContent);
  for (const refused of ["notes.txt", "save002.kts", "kansio/save001.sav"]) {
    assert.ok(note.includes(refused), `${refused} in "${note}"`);
  }
});
