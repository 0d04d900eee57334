// The page with a screen reader and the keyboard alone: the game's focus read out through the
// live region, the screen's rows in the accessibility tree, the files reached without a mouse,
// and axe-core's rules.

import assert from "node:assert/strict";
import { createRequire } from "node:module";
import path from "node:path";
import { test } from "node:test";

import { GamePage, repository, useSite } from "./harness.mjs";

// Each test plays in a browser context of its own: a page left open is hidden by the next one
// and keeps its game, which the next page would then offer before the title.
const site = useSite();
const require = createRequire(`${repository}/web/package.json`);
const axePath = require.resolve("axe-core/axe.min.js");

const spoken = (game) => game.page.evaluate(() => document.getElementById("game-focus").textContent);
const said = (game) => game.page.evaluate(() => [...window.torvenkasA11y.said]);

async function waitToSay(game, text) {
  await game.waitUntil(async () => (await spoken(game)) === text, `the live region to say "${text}"`);
}

// The accessibility tree as a screen reader gets it, as indented lines of role and name; a
// row of the screen as its text, blank rows left out.
async function treeText(game) {
  const lines = [];
  const walk = (node, depth) => {
    const children = node.children ?? [];
    if (node.role === "listitem" && children.every((child) => child.role === "StaticText")) {
      const text = children.map((child) => child.name).join("").trim();
      if (text !== "") lines.push(`${"  ".repeat(depth)}listitem "${text}"`);
      return;
    }
    const name = node.name ? ` "${node.name}"` : "";
    const value = node.value ? ` = "${node.value}"` : "";
    if (node.role !== "StaticText" || node.name.trim() !== "")
      lines.push(`${"  ".repeat(depth)}${node.role}${name}${value}`);
    for (const child of children) walk(child, depth + 1);
  };
  walk(await game.page.accessibility.snapshot({ interestingOnly: true }), 0);
  return lines.join("\n");
}

// The tree once the screen's rows show `text` (xterm.js fills them a moment after drawing).
async function treeShowing(game, text) {
  let tree = "";
  await game.waitUntil(async () => (tree = await treeText(game)).includes(text), `"${text}" in the tree`);
  return tree;
}

test("the title menu's moves are read out, each once", async () => {
  const game = await GamePage.open(await site.browser.createBrowserContext(), site.server.url);
  await waitToSay(game, "TORVENKAS PELI. Uusi peli");
  const region = await game.page.$eval("#game-focus", (element) => ({
    live: element.getAttribute("aria-live"),
    lang: element.lang,
  }));
  assert.deepEqual(region, { live: "polite", lang: "fi" });

  const moves = [
    ["ArrowDown", "Tekijät ja apua"],
    ["ArrowDown", "Säätimet"],
    ["ArrowUp", "Tekijät ja apua"],
    ["ArrowUp", "Uusi peli"],
    ["ArrowUp", "uLos pelistä"],
  ];
  for (const [key, item] of moves) {
    await game.press(key);
    await waitToSay(game, item);
  }
  assert.deepEqual(await said(game), ["TORVENKAS PELI. Uusi peli", ...moves.map(([, item]) => item)]);
  if (process.env.TORVENKAS_A11Y_TREE)
    console.log(`-- the title menu\n${await treeShowing(game, "***T*O*R*V*E*N*K*A*S* *P*E*L*I***")}`);
  assert.deepEqual(game.errors, []);
});

test("a new game's questions, the form's rows and a refusal are read out", async () => {
  const context = await site.browser.createBrowserContext();
  const game = await GamePage.open(context, site.server.url);
  await game.waitFor("Uusi peli", 10, 31);
  await game.type("u");
  await waitToSay(game, "Tervetuloa Torvenkas peliin!!!. Kustantajan nimi : ENTER = Vilhari");
  await game.type("Kal");
  await game.press("Enter");
  await waitToSay(game, "Kustantamon nimi : ENTER = Vilhar-Kaldenbom osake-yhtiö");
  for (let i = 0; i < 3; i++) await game.press("Enter");
  await waitToSay(game, "Kustantamo. [U]usi kirja [P]ankki T[I]lastotiedot [T]allenna [L]ataa [A]pua");
  if (process.env.TORVENKAS_A11Y_TREE)
    console.log(`-- the company menu\n${await treeShowing(game, "*K*u*s*t*a*n*t*a*m*o*")}`);

  await game.command("zz");
  await waitToSay(game, "Tuntematon komento");
  await game.press("x");
  await waitToSay(game, "Kustantamo. [U]usi kirja [P]ankki T[I]lastotiedot [T]allenna [L]ataa [A]pua");
  const refusals = (await said(game)).filter((text) => text === "Tuntematon komento");
  assert.equal(refusals.length, 1, "the refusal is read out once");

  await game.command("u");
  await waitToSay(game, "Uusi kirja. Kirjan nimi");
  await game.press("ArrowDown");
  await waitToSay(game, "Sivumäärä (tekstiä) 10 sivua.");
  await game.press("ArrowRight");
  await waitToSay(game, "Sivumäärä (tekstiä) 15 sivua.");
  await game.press("ArrowUp", "ArrowUp");
  await waitToSay(game, "Painata kirja!!!");
  if (process.env.TORVENKAS_A11Y_TREE)
    console.log(`-- the new-book form\n${await treeShowing(game, "Painata kirja!!!")}`);
  await game.press("Enter");
  await waitToSay(game, "Oletko varma, että haluat painattaa kirjan näillä arvoilla(k/e)?");
  await game.type("k");
  await waitToSay(game, "Et antanut kirjalle nimeä!!!");
  assert.deepEqual(game.errors, []);
  await context.close();
});

test("the screen's rows and the page's controls are in the accessibility tree, labelled", async () => {
  const game = await GamePage.open(await site.browser.createBrowserContext(), site.server.url);
  await waitToSay(game, "TORVENKAS PELI. Uusi peli");
  const tree = await treeShowing(game, "***T*O*R*V*E*N*K*A*S* *P*E*L*I***");
  assert.match(tree, /textbox "Pelin ruutu: kirjoita tähän, Ctrl\+Shift\+F6 tiedostoihin/);
  assert.match(tree, /Tekijät ja apua/, "the screen's rows are there to read");
  assert.match(tree, /button "Tuo tiedosto · Upload"/);
  assert.match(tree, /checkbox "Enemmän kontrastia · More contrast"/);
  assert.doesNotMatch(tree, /Terminal input/, "xterm.js's own English label is replaced");
});

test("the keyboard alone reaches the files and comes back to the screen", async () => {
  const game = await GamePage.open(await site.browser.createBrowserContext(), site.server.url);
  await waitToSay(game, "TORVENKAS PELI. Uusi peli");
  const focused = () =>
    game.page.evaluate(() => {
      const element = document.activeElement;
      return element.getAttribute("aria-label") ?? element.id ?? element.tagName;
    });
  assert.match(await focused(), /Pelin ruutu/, "the game starts with the screen focused");

  await game.page.keyboard.down("Control");
  await game.page.keyboard.down("Shift");
  await game.press("F6");
  await game.page.keyboard.up("Shift");
  await game.page.keyboard.up("Control");
  assert.equal(await focused(), "upload", "the first control of the files panel");

  // With a file in the list, its download link comes first, named by what it does.
  const upload = await game.page.$("#upload");
  await upload.uploadFile(path.join(repository, "tests/web/fixtures/terminal/save002.sav"));
  await game.waitUntil(
    () => game.page.evaluate(() => document.querySelector("#file-list a") !== null),
    "the uploaded file's link",
  );
  await game.page.keyboard.down("Control");
  await game.page.keyboard.down("Shift");
  await game.press("F6");  // the page gave the screen the focus back after the upload
  await game.page.keyboard.up("Shift");
  await game.page.keyboard.up("Control");
  assert.equal(await focused(), "Lataa save002.sav · Download save002.sav");
  const outline = await game.page.evaluate(() => getComputedStyle(document.activeElement).outlineStyle);
  assert.equal(outline, "solid", "the focus is outlined");

  // Tab order through the page is the page's own: back from the files is the screen.
  await game.page.keyboard.down("Shift");
  await game.press("Tab");
  await game.page.keyboard.up("Shift");
  assert.match(await focused(), /Pelin ruutu/, "Shift+Tab from the files goes back to the screen");
  await game.press("ArrowDown");
  await waitToSay(game, "Tekijät ja apua");
  assert.equal(await game.textAt(11, 31, 15), "Tekijät ja apua");

  await game.page.keyboard.down("Control");
  await game.page.keyboard.down("Shift");
  await game.press("F6");
  await game.press("F6");
  await game.page.keyboard.up("Shift");
  await game.page.keyboard.up("Control");
  assert.match(await focused(), /Pelin ruutu/, "the key again goes back to the screen");
  await new Promise((resolve) => setTimeout(resolve, 200));
  assert.equal(await spoken(game), "Tekijät ja apua", "the game saw none of it");
  assert.deepEqual(game.errors, []);
});

test("axe-core finds nothing serious or critical", async () => {
  const game = await GamePage.open(await site.browser.createBrowserContext(), site.server.url);
  await waitToSay(game, "TORVENKAS PELI. Uusi peli");
  await game.page.addScriptTag({ path: axePath });
  const results = await game.page.evaluate(async () => {
    // The screen's cells keep the game's own sixteen PC colours, as the game draws them: only
    // the contrast rule leaves them out.
    const everything = await window.axe.run(document, { rules: { "color-contrast": { enabled: false } } });
    const contrast = await window.axe.run(
      { include: [document], exclude: [[".xterm-rows"], [".xterm-accessibility"]] },
      { runOnly: ["color-contrast"] },
    );
    return [...everything.violations, ...contrast.violations].map((violation) => ({
      id: violation.id,
      impact: violation.impact,
      nodes: violation.nodes.map((node) => node.target.join(" ")),
    }));
  });
  if (results.length > 0) console.log(`axe-core: ${JSON.stringify(results, null, 1)}`);
  const serious = results.filter((violation) => ["serious", "critical"].includes(violation.impact));
  assert.deepEqual(serious, []);
});

test("more contrast is a setting of the page, kept for the next visit", async () => {
  const game = await GamePage.open(await site.browser.createBrowserContext(), site.server.url);
  await waitToSay(game, "TORVENKAS PELI. Uusi peli");
  const ratio = () => game.page.evaluate(() => window.torvenkasTerm.options.minimumContrastRatio);
  assert.equal(await ratio(), 1, "the game's own colours by default");
  await game.page.focus("#more-contrast");
  await game.press("Space");
  assert.equal(await ratio(), 7);
  await game.reload();
  await waitToSay(game, "TORVENKAS PELI. Uusi peli");
  assert.equal(await ratio(), 7, "kept in the browser");
  assert.equal(await game.page.$eval("#more-contrast", (box) => box.checked), true);
});

test("in screen reader mode a letter arrives once, from a key or put in without one", async () => {
  const game = await GamePage.open(await site.browser.createBrowserContext(), site.server.url);
  await game.waitFor("Uusi peli", 10, 31);
  await game.type("u");
  await game.waitFor("Kustantajan nimi", 8, 1);
  // A Finnish keyboard's ä key, with its key press, as the browser gets it.
  const cdp = await game.page.createCDPSession();
  const key = { key: "ä", code: "Quote", text: "ä", unmodifiedText: "ä" };
  await cdp.send("Input.dispatchKeyEvent", { type: "keyDown", ...key });
  await cdp.send("Input.dispatchKeyEvent", { type: "keyUp", key: "ä", code: "Quote" });
  await game.page.keyboard.sendCharacter("ö");  // text alone, as dictation puts it in
  await game.type("x");
  await game.waitFor("Kustantajan nimi        : äöx", 8, 1);
  await new Promise((resolve) => setTimeout(resolve, 200));
  assert.equal(await game.row(8), "Kustantajan nimi        : äöx");
  await waitToSay(game, "Tervetuloa Torvenkas peliin!!!. Kustantajan nimi : ENTER = Vilhari");
});
