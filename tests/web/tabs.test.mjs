// Two tabs of one browser share the site's storage: each save is stored file by file under a
// lock both take, so neither tab removes, reverts or splits what the other stored. Every case
// ends with each stored slot one whole save with its own title (the title names the tab, and
// the save holds that tab's publisher), and after every save with the last save made to each
// slot.

import assert from "node:assert/strict";
import path from "node:path";
import { test } from "node:test";
import { fileURLToPath } from "node:url";

import { GamePage, useSite } from "./harness.mjs";
import {
  finishSave,
  openSave,
  pageFiles,
  printBook,
  quickLoad,
  save,
  startNewGameAs,
  storedFiles,
} from "./play.mjs";

const fixtures = path.join(path.dirname(fileURLToPath(import.meta.url)), "fixtures");
const site = useSite();

const publisherOf = { a: "Aino", b: "Bertta" };
const slotFiles = (slot) => [`save00${slot}.sav`, `save00${slot}.kts`];

// A tab that hears nothing of the other's writes (no BroadcastChannel), as a frozen or
// throttled tab may not, and stays in front (so it reads nothing again on being shown): only
// reading the storage again under the lock keeps it from harm.
const hearsNothing = () => Object.defineProperty(window, "BroadcastChannel", { value: undefined });

// Two tabs of one browser context, both open before either writes.
async function twoTabs({ bHearsNothing }) {
  const context = await site.browser.createBrowserContext();
  const a = await GamePage.open(context, site.server.url);
  const b = await GamePage.open(context, site.server.url, bHearsNothing ? hearsNothing : null);
  return { a, b };
}

// What each slot must hold at the end: the files of the last save made to it.
class Ledger {
  constructor() {
    this.expected = {};
  }

  async saved(game, slot) {
    Object.assign(this.expected, await pageFiles(game, slotFiles(slot)));
  }

  async check(game) {
    const stored = await storedFiles(game);
    for (const [name, bytes] of Object.entries(this.expected)) {
      assert.deepEqual(stored[name], bytes, `${name} as last saved`);
    }
    assertWholeSlots(stored);
    return stored;
  }
}

// Each stored slot's title names a tab ("A..." or "B...") whose publisher its save holds.
function assertWholeSlots(stored) {
  for (const slot of [1, 2]) {
    const [sav, kts] = slotFiles(slot);
    if (stored[kts] === undefined) continue;
    const title = stored[kts].toString("latin1");
    const tab = title.startsWith("A") ? "a" : title.startsWith("B") ? "b" : null;
    if (tab === null) continue; // a file put in through the upload
    assert.ok(stored[sav].includes(publisherOf[tab]), `slot ${slot}: "${title.trim()}" over its own save`);
  }
}

const cases = [
  {
    name: "a tab open from before saves slot 1: the other tab's slot 2 stays",
    steps: [
      ["a", "save", 2, "A-toinen"],
      ["b", "save", 1, "B-ensimmainen"],
      // Told nothing, it read the storage again when it saved.
      ["b", "lists", 2, "A-toinen"],
    ],
  },
  {
    name: "a tab with an old copy of slot 2 saves slot 1: the other tab's new slot 2 stays",
    steps: [
      ["a", "save", 2, "A-vanha"],
      ["b", "reload"],
      ["a", "save", 2, "A-uusi"],
      ["b", "save", 1, "B-ensimmainen"],
      ["a", "save", 1, "A-ensimmainen"],
      ["b", "lists", 2, "A-uusi"],
    ],
  },
];

for (const { name, steps } of cases) {
  test(name, async () => {
    const tabs = await twoTabs({ bHearsNothing: true });
    await startNewGameAs(tabs.a, publisherOf.a);
    await startNewGameAs(tabs.b, publisherOf.b);
    const ledger = new Ledger();
    for (const [tab, what, slot, title] of steps) {
      const game = tabs[tab];
      if (what === "reload") {
        await game.reload();
        await startNewGameAs(game, publisherOf[tab]);
        continue;
      }
      if (what === "lists") {
        await game.command("l");
        await game.waitFor("Pelin lataus", 1, 30);
        await game.waitFor(`${slot}.) ${title}`, 2 + slot, 1);
        await game.press("Enter");
        await game.waitFor("[L]ataa", 8, 30);
        continue;
      }
      await save(game, slot, title);
      await ledger.saved(game, slot);
      await ledger.check(game);
    }
    assert.deepEqual([...tabs.a.errors, ...tabs.b.errors], []);
  });
}

test("a tab's load screen lists and loads what the other tab saved a moment ago", async () => {
  const { a, b } = await twoTabs({ bHearsNothing: false });
  await startNewGameAs(b, publisherOf.b);
  await a.page.bringToFront();
  await startNewGameAs(a, publisherOf.a);
  await save(a, 2, "A-toinen");
  await b.page.bringToFront();
  await b.command("l");
  await b.waitFor("Pelin lataus", 1, 30);
  await b.waitFor("2.) A-toinen", 4, 1);
  await b.command("2");
  await b.waitFor("[L]ataa", 8, 30);
  // B plays A's game now: its save is A's, byte for byte.
  await save(b, 1, "B-ladattu");
  const stored = await storedFiles(b);
  assert.deepEqual(stored["save001.sav"], stored["save002.sav"]);
  assert.deepEqual([...a.errors, ...b.errors], []);
});

test("a best-player record one tab set outlives the other tab's next save", async () => {
  const { a, b } = await twoTabs({ bHearsNothing: true });
  await startNewGameAs(b, publisherOf.b);
  await a.page.bringToFront();
  await a.waitFor("Uusi peli", 10, 31);
  const upload = await a.page.$("#upload");
  await upload.uploadFile(
    path.join(fixtures, "near-the-end", "save001.sav"),
    path.join(fixtures, "near-the-end", "save001.kts"),
  );
  await a.page.waitForFunction(() => document.querySelector("#file-note").textContent !== "");
  await a.page.focus("#screen textarea");
  await quickLoad(a, 1, "Loppusuora");
  await printBook(a, "Aarresaari");
  await a.press("Enter");
  await a.waitFor("Pääsit parhaaksi kustantajaksi.", 1, 1);
  const stored = await a.filesStored();
  await a.command("Voittaja");
  await a.waitFor("Nimi                : Voittaja", 10, 1);
  await a.waitForFilesStored(stored);
  const [record] = Object.values(await pageFiles(a, ["listan.lst"]));

  await b.page.bringToFront();
  await save(b, 2, "B-toinen");
  const ledger = new Ledger();
  await ledger.saved(b, 2);
  const files = await ledger.check(b);
  assert.deepEqual(files["listan.lst"], record);
  assert.equal(files["save001.kts"].toString("latin1"), "Loppusuora\r\n");
});

test("two tabs saving slot 1 at the same moment leave one whole save, 30 rounds", async () => {
  const tabs = await twoTabs({ bHearsNothing: false });
  await startNewGameAs(tabs.a, publisherOf.a);
  await startNewGameAs(tabs.b, publisherOf.b);
  // Each tab's save file, the same in every round: its game does not change between them.
  const saveOf = {};
  for (const tab of ["a", "b"]) {
    await save(tabs[tab], 2, `${tab.toUpperCase()}-toinen`);
    saveOf[tab] = (await pageFiles(tabs[tab], ["save002.sav"]))["save002.sav"];
  }
  for (let round = 1; round <= 30; round++) {
    const stored = {};
    for (const tab of ["a", "b"]) {
      await openSave(tabs[tab], 1);
      await tabs[tab].type(`${tab.toUpperCase()}${round}`);
      stored[tab] = await tabs[tab].filesStored();
    }
    await Promise.all(["a", "b"].map((tab) => finishSave(tabs[tab], "", stored[tab])));
    const files = await storedFiles(tabs.a);
    const title = files["save001.kts"].toString("latin1");
    const tab = { [`A${round}\r\n`]: "a", [`B${round}\r\n`]: "b" }[title];
    assert.ok(tab !== undefined, `round ${round}: slot 1's title "${title.trim()}"`);
    assert.deepEqual(files["save001.sav"], saveOf[tab], `round ${round}: ${title.trim()} over its own save`);
    assert.deepEqual(files["save002.sav"], saveOf.b, `round ${round}: slot 2 kept`);
  }
  assert.deepEqual([...tabs.a.errors, ...tabs.b.errors], []);
});
