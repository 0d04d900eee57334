// The page in a real browser: build/web served on 127.0.0.1 by a static server of the
// test's own, the system's Chromium driven by puppeteer-core (from web/package-lock.json; it
// downloads no browser), and the screen read from xterm's buffer, cell by cell.
//
// Rows and columns are counted from 1, as the game counts them. Colours are the console's
// numbers (0 black, 1 blue, ..., 4 red, 7 light grey, 8 dark grey, 10 light green, ...).

import { createRequire } from "node:module";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { after, before } from "node:test";
import { fileURLToPath } from "node:url";

import { pageServer } from "../../web/serve.mjs";

const here = path.dirname(fileURLToPath(import.meta.url));
export const repository = path.resolve(here, "../..");
export const webDir = process.env.TORVENKAS_WEB_DIR ?? path.join(repository, "build/web");
const require = createRequire(path.join(repository, "web/package.json"));
const puppeteer = require("puppeteer-core");

export const DEFAULT_TIMEOUT = 10_000;

// The console's colour numbers as xterm's palette (ANSI order: red first).
const ansiOfConsole = [0, 4, 2, 6, 1, 5, 3, 7];
export function paletteOf(consoleColour) {
  return ansiOfConsole[consoleColour % 8] + (consoleColour >= 8 ? 8 : 0);
}
export const Colour = { Green: 2, Cyan: 3, Red: 4, LightGrey: 7, DarkGrey: 8, LightGreen: 10 };

// Serves `root` read-only on a free port of 127.0.0.1 with the page's own server
// (web/serve.mjs, as make web-play does: the .br and .gz copies to a browser that takes them).
export async function serve(root = webDir) {
  const server = pageServer(root, { cacheControl: "no-store" });
  await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
  const { port } = server.address();
  return {
    url: `http://127.0.0.1:${port}/`,
    close: () =>
      new Promise((resolve) => {
        server.closeAllConnections();
        server.close(resolve);
      }),
  };
}

// The system's Chromium: CHROMIUM, else the first of the usual names on PATH.
export function chromiumPath() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const directory of (process.env.PATH ?? "").split(path.delimiter)) {
    for (const name of ["chromium", "chromium-browser", "google-chrome"]) {
      const candidate = path.join(directory, name);
      try {
        fs.accessSync(candidate, fs.constants.X_OK);
        return candidate;
      } catch {}
    }
  }
  throw new Error("no Chromium on PATH: install Debian's chromium or set CHROMIUM");
}

// A browser with a profile of its own, gone when closed.
export async function launchBrowser() {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "torvenkas-chromium-"));
  const args = [
    "--headless",
    "--disable-gpu",
    "--no-first-run",
    "--disable-background-networking",
    "--disable-component-update",
    "--disable-sync",
    `--user-data-dir=${profile}`,
  ];
  if (process.getuid?.() === 0) args.push("--no-sandbox");
  const browser = await puppeteer.launch({
    executablePath: chromiumPath(),
    headless: true,
    args,
    ignoreDefaultArgs: ["--user-data-dir"],
  });
  const close = browser.close.bind(browser);
  browser.close = async () => {
    await close();
    fs.rmSync(profile, { recursive: true, force: true });
  };
  return browser;
}

// The server and the browser a test file shares, started before its first test and closed
// after its last: `const site = useSite();`, then `site.server.url` and `site.browser`.
export function useSite() {
  const site = { server: undefined, browser: undefined };
  before(async () => {
    site.server = await serve();
    site.browser = await launchBrowser();
  });
  after(async () => {
    await site.browser?.close();
    await site.server?.close();
  });
  return site;
}

// One page of the game, read as the player sees it.
export class GamePage {
  constructor(page) {
    this.page = page;
    this.errors = [];
    this.requests = [];
    page.on("request", (request) => this.requests.push(request.url()));
    page.on("pageerror", (error) => this.errors.push(String(error)));
    page.on("console", (message) => {
      if (message.type() === "error") this.errors.push(message.text());
    });
  }

  // `prepare` runs in the page before any of its own scripts.
  static async open(browser, url, prepare = null) {
    const game = new GamePage(await browser.newPage());
    if (prepare !== null) await game.page.evaluateOnNewDocument(prepare);
    await game.page.setViewport({ width: 1200, height: 1000 });
    await game.page.goto(url);
    await game.waitForTerminal();
    return game;
  }

  async waitForTerminal() {
    await this.page.waitForFunction(() => window.torvenkasTerm !== undefined, {
      timeout: DEFAULT_TIMEOUT,
    });
  }

  async reload() {
    await this.page.reload();
    await this.waitForTerminal();
  }

  // Every row of the screen, without trailing blanks.
  screen() {
    return this.page.evaluate(() => {
      const buffer = window.torvenkasTerm.buffer.active;
      const rows = [];
      for (let y = 0; y < window.torvenkasTerm.rows; y++) {
        rows.push(buffer.getLine(y).translateToString(true).replace(/ +$/, ""));
      }
      return rows;
    });
  }

  async row(row) {
    return (await this.screen())[row - 1];
  }

  async textAt(row, column, length) {
    return (await this.row(row)).padEnd(column - 1 + length).slice(column - 1, column - 1 + length);
  }

  // The console colour of a cell (its xterm palette entry mapped back), null when not one.
  colour(row, column) {
    return this.page.evaluate(
      (y, x) => {
        const cell = window.torvenkasTerm.buffer.active.getLine(y).getCell(x);
        if (!cell.isFgPalette()) return null;
        const ansi = cell.getFgColor();
        const consoleOfAnsi = [0, 4, 2, 6, 1, 5, 3, 7];
        return consoleOfAnsi[ansi % 8] + (ansi >= 8 ? 8 : 0);
      },
      row - 1,
      column - 1,
    );
  }

  rows() {
    return this.page.evaluate(() => window.torvenkasTerm.rows);
  }

  async waitUntil(check, what, timeout = DEFAULT_TIMEOUT) {
    const deadline = Date.now() + timeout;
    for (;;) {
      if (await check()) return;
      if (Date.now() > deadline) {
        const screen = (await this.screen()).map((line, i) => `${String(i + 1).padStart(2)}|${line}`);
        throw new Error(`timed out waiting for ${what}; the screen:\n${screen.join("\n")}`);
      }
      await new Promise((resolve) => setTimeout(resolve, 20));
    }
  }

  // Waits until the text stands at the row and column.
  waitFor(text, row, column, timeout = DEFAULT_TIMEOUT) {
    return this.waitUntil(
      async () => (await this.textAt(row, column, text.length)) === text,
      `"${text}" at row ${row}, column ${column}`,
      timeout,
    );
  }

  waitForColour(row, column, colour) {
    return this.waitUntil(
      async () => (await this.colour(row, column)) === colour,
      `colour ${colour} at row ${row}, column ${column}`,
    );
  }

  // Typed as a person types: one key at a time, Finnish letters included.
  type(text) {
    return this.page.keyboard.type(text);
  }

  async press(...keys) {
    for (const key of keys) await this.page.keyboard.press(key);
  }

  async command(text) {
    await this.type(text);
    await this.press("Enter");
  }

  // Waits until the page has written the game's files through to the browser's storage
  // more times than `since`. Polled on a timer, not on animation frames, which a tab behind
  // another does not get.
  async waitForFilesStored(since) {
    await this.page.waitForFunction(
      (count) => window.torvenkasStats.filesStored > count && !window.torvenkasStats.storing,
      { timeout: DEFAULT_TIMEOUT, polling: 20 },
      since,
    );
  }

  filesStored() {
    return this.page.evaluate(() => window.torvenkasStats.filesStored);
  }

  // A new game with the four default names, at the company menu.
  async startNewGame() {
    await this.waitFor("Uusi peli", 10, 31);
    await this.type("u");
    for (const promptRow of [8, 10, 12, 14]) {
      await this.waitFor("Kustan", promptRow, 1);
      await this.press("Enter");
    }
    await this.waitFor("[A]pua", 9, 30);
  }
}
