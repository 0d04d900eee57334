// Steps of play that more than one test file of the page takes, typed as a player types them,
// and the page's storage read as the browser holds it.

import { Colour } from "./harness.mjs";

// A new game whose publisher is `publisher` (the other names their defaults), at the company
// menu: the publisher's name is in its save file, so two games' saves tell apart.
export async function startNewGameAs(game, publisher) {
  await game.waitFor("Uusi peli", 10, 31);
  await game.type("u");
  await game.waitFor("Kustan", 8, 1);
  await game.type(publisher);
  for (const promptRow of [8, 10, 12, 14]) {
    await game.waitFor("Kustan", promptRow, 1);
    await game.press("Enter");
  }
  await game.waitFor("[A]pua", 9, 30);
}

// From the company menu to the title prompt of a save to `slot`.
export async function openSave(game, slot) {
  await game.command("t");
  await game.waitFor("Anna tallennettava numero(1,2 tai ENTER=takaisin):", 6, 1);
  await game.command(String(slot));
  await game.waitFor("Tallennuksen nimi:", 7, 1);
}

// The title typed and Enter pressed, then back at the company menu with the save stored.
export async function finishSave(game, title, stored) {
  await game.command(title);
  await game.waitFor("[L]ataa", 8, 30);
  await game.waitForFilesStored(stored);
}

export async function save(game, slot, title) {
  await openSave(game, slot);
  await finishSave(game, title, await game.filesStored());
}

// Quick load from the settings screen: the slot's title is listed, and the game loads.
// Repays `amount` at the bank and goes back to the company menu.
export async function repayAtTheBank(game, amount) {
  await game.command("p");
  await game.waitFor("2.) Maksa velkoja", 4, 5);
  await game.command("2");
  await game.waitFor("Paljonko haluat maksaa velkoja?", 11, 5);
  await game.command(amount);
  await game.waitUntil(async () => (await game.row(11)) === "", "the bank menu after the repayment");
  await game.command("exit");
  await game.waitFor("[L]ataa", 8, 30);
}

export async function quickLoad(game, slot, title) {
  await game.waitFor("Säätimet", 12, 31);
  await game.type("s");
  await game.waitFor("1.) Hidastus  (+/-):  0", 3, 1);
  await game.type("L");
  await game.waitFor(`${slot}.) ${title}`, 7 + slot, 1);
  await game.waitFor("1, 2 tai ENTER=takaisin :", 11, 1);
  await game.command(String(slot));
  await game.waitFor("[L]ataa", 8, 30);
}

// A book designed, titled and printed from the company menu, up to its report.
export async function printBook(game, title) {
  await game.command("u");
  await game.waitFor("Painata kirja!!!", 11, 20);
  await game.press("ArrowRight");
  await game.waitFor("?", 3, 50);
  await game.type(title);
  await game.press("Enter");
  await game.waitForColour(4, 20, Colour.Red);
  await game.press("ArrowDown", "ArrowDown", "ArrowDown", "ArrowDown", "PageUp", "PageUp");
  await game.waitFor(" 20  latia.", 8, 51);
  await game.press("ArrowDown", "ArrowDown", "ArrowDown");
  await game.waitForColour(11, 20, Colour.Red);
  await game.press("Enter");
  await game.waitFor("Oletko varma, että haluat painattaa kirjan", 12, 1);
  await game.type("k");
  await game.waitFor(title, 1, 30);
  await game.waitFor("Paina ESCiä!!!", 18, 1);
}

// Every game file the site's storage holds, read in `game`'s page: name -> Buffer.
export async function storedFiles(game) {
  const files = await game.page.evaluate(async () => {
    const database = await new Promise((resolve, reject) => {
      const request = indexedDB.open("/torvenkas");
      request.onsuccess = () => resolve(request.result);
      request.onerror = () => reject(request.error);
    });
    const read = (what) =>
      new Promise((resolve, reject) => {
        const request = database.transaction("FILE_DATA").objectStore("FILE_DATA")[what]();
        request.onsuccess = () => resolve(request.result);
        request.onerror = () => reject(request.error);
      });
    const [keys, values] = [await read("getAllKeys"), await read("getAll")];
    database.close();
    const files = {};
    keys.forEach((key, i) => {
      if (values[i].contents) files[key.replace("/torvenkas/", "")] = Array.from(values[i].contents);
    });
    return files;
  });
  return Object.fromEntries(Object.entries(files).map(([name, bytes]) => [name, Buffer.from(bytes)]));
}

// The files as `game`'s page holds them now: name -> Buffer.
export async function pageFiles(game, names) {
  const files = {};
  for (const name of names) {
    const bytes = await game.page.evaluate((file) => Array.from(window.torvenkasFiles.read(file)), name);
    files[name] = Buffer.from(bytes);
  }
  return files;
}
