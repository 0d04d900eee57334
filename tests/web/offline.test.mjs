// The page after one visit, with the network gone: drawn from the service worker's cache, and
// a save made offline kept; and a new build put on the host replacing the cache of the old.

import assert from "node:assert/strict";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { after, before, test } from "node:test";

import { GamePage, launchBrowser, serve, webDir } from "./harness.mjs";

let browser;
before(async () => {
  browser = await launchBrowser();
});
after(async () => {
  await browser?.close();
});

// Loads the page once and waits until the service worker has the page's files and answers
// the page's requests.
async function visitOnce(context, url) {
  const game = new GamePage(await context.newPage());
  await game.page.setViewport({ width: 1200, height: 1000 });
  await game.page.goto(url);
  await game.waitForTerminal();
  await game.waitFor("Uusi peli", 10, 31);
  await game.page.waitForFunction(() => navigator.serviceWorker.controller !== null, { timeout: 10_000 });
  return game;
}

async function saveToSlot(game, slot, title) {
  await game.command("t");
  await game.waitFor("Anna tallennettava numero(1,2 tai ENTER=takaisin):", 6, 1);
  await game.command(String(slot));
  await game.waitFor("Tallennuksen nimi:", 7, 1);
  const stored = await game.filesStored();
  await game.command(title);
  await game.waitFor("[A]pua", 9, 30);
  await game.waitForFilesStored(stored);
}

test("with the host gone and the browser offline, the page loads, plays and keeps a save", async () => {
  const server = await serve();
  const context = await browser.createBrowserContext();
  const game = await visitOnce(context, server.url);
  await server.close();
  await game.page.setOfflineMode(true);

  await game.reload();
  await game.startNewGame();
  await saveToSlot(game, 1, "Ilmanverkkoa");

  await game.reload();
  await game.waitFor("Säätimet", 12, 31);
  await game.type("s");
  await game.waitFor("1.) Hidastus  (+/-):  0", 3, 1);
  await game.type("L");
  await game.waitFor("1.) Ilmanverkkoa", 8, 1);
  assert.deepEqual(await game.page.evaluate(() => window.torvenkasFiles.names()), ["save001.kts", "save001.sav"]);
  assert.deepEqual(game.errors, []);
  await context.close();
});

test("a new build on the host replaces the old one's cache at the next loads", async () => {
  const copy = fs.mkdtempSync(path.join(os.tmpdir(), "torvenkas-build-"));
  fs.cpSync(webDir, copy, { recursive: true });
  const server = await serve(copy);
  try {
    const context = await browser.createBrowserContext();
    const game = await visitOnce(context, server.url);
    const cachesBefore = await game.page.evaluate(() => caches.keys());
    assert.equal(cachesBefore.length, 1);

    // The next build: another page and so another version, its compressed copies made anew.
    const worker = fs.readFileSync(path.join(copy, "sw.js"), "utf8");
    const version = /"version": "([0-9a-f]+)"/.exec(worker)[1];
    fs.writeFileSync(path.join(copy, "sw.js"), worker.replace(version, "0123456789abcdef"));
    const page = fs.readFileSync(path.join(copy, "index.html"), "utf8");
    const marked = page.replace("<title>", '<meta name="next-build" content="1">\n<title>');
    fs.writeFileSync(path.join(copy, "index.html"), marked);
    for (const name of ["sw.js", "index.html"]) {
      for (const suffix of [".br", ".gz"]) fs.rmSync(path.join(copy, name + suffix), { force: true });
    }

    await game.reload(); // the browser finds the new worker, which takes over
    await game.page.waitForFunction(
      () => caches.keys().then((names) => names.length === 1 && names[0] === "torvenkas-0123456789abcdef"),
      { timeout: 10_000 },
    );
    await game.reload();
    assert.equal(await game.page.$eval('meta[name="next-build"]', (meta) => meta.content), "1");
    await game.waitFor("Uusi peli", 10, 31);
    await context.close();
  } finally {
    await server.close();
    fs.rmSync(copy, { recursive: true, force: true });
  }
});

test("Chromium finds the page installable: its manifest read without errors, the worker in place", async () => {
  const server = await serve();
  try {
    // Not a context of its own: Chromium installs nothing from one (as from a private window).
    const game = await visitOnce(browser.defaultBrowserContext(), server.url);
    const inspector = await game.page.createCDPSession();
    const manifest = await inspector.send("Page.getAppManifest");
    assert.deepEqual(manifest.errors, []);
    const parsed = JSON.parse(manifest.data);
    assert.equal(parsed.display, "standalone");
    assert.equal(parsed.orientation, "landscape");
    const { installabilityErrors } = await inspector.send("Page.getInstallabilityErrors");
    assert.deepEqual(installabilityErrors, []);
    for (const icon of parsed.icons) {
      const response = await game.page.evaluate(
        (src) => fetch(src).then((r) => [r.status, r.headers.get("content-type")]),
        icon.src,
      );
      assert.deepEqual(response, [200, icon.type], icon.src);
    }
    await game.page.close();
  } finally {
    await server.close();
  }
});
