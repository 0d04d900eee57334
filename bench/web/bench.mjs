// The page's speed and size: key event to the last byte the game writes to xterm.js (over
// 100 keys on the title menu and 100 at the company prompt), page load to the title drawn,
// the .wasm plus its glue, a tap on the touch keys, the first load on a slow link and a load
// from the service worker's cache. Each key time is also given as a ratio to a raw echo (xterm.js
// writing back what it reports, with no game between) measured in the same run.
//
//   node bench/web/bench.mjs [build/web]

import fs from "node:fs";
import path from "node:path";
import zlib from "node:zlib";

import { GamePage, launchBrowser, serve } from "../../tests/web/harness.mjs";

const root = path.resolve(process.argv[2] ?? "build/web");
const KEYS = 100;
const LOADS = 10;

function percentile(values, fraction) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.floor(fraction * sorted.length))];
}

// Notes each key event's time; the page notes each write's.
async function listenForKeys(page) {
  await page.evaluate(() => {
    window.benchKeyAt = 0;
    document.addEventListener("keydown", (event) => (window.benchKeyAt = event.timeStamp), true);
  });
}

// One key: from its event to the last write it caused (writes settle within `quiet` ms).
async function timeKey(page, key, quiet = 30) {
  const before = await page.evaluate(() => window.torvenkasStats.writes);
  await page.keyboard.press(key);
  await page.waitForFunction((count) => window.torvenkasStats.writes > count, { timeout: 5000 }, before);
  await new Promise((resolve) => setTimeout(resolve, quiet));
  return page.evaluate(() => window.torvenkasStats.lastWriteAt - window.benchKeyAt);
}

async function timeKeys(page, keys) {
  const times = [];
  for (const key of keys) times.push(await timeKey(page, key));
  return times;
}

const alternate = (a, b) => Array.from({ length: KEYS }, (_, i) => (i % 2 === 0 ? a : b));

// xterm.js alone, echoing what it reports: the floor any page terminal stands on.
async function rawEcho(browser, url) {
  const page = await browser.newPage();
  await page.goto(`${url}xterm/xterm.css`);
  await page.setContent(`<!doctype html><div id="screen"></div>`);
  await page.addScriptTag({
    type: "module",
    content: `import { Terminal } from "${url}xterm/xterm.esm.js"; window.Terminal = Terminal;`,
  });
  await page.waitForFunction(() => typeof window.Terminal === "function");
  await page.evaluate(() => {
    const term = new Terminal({ cols: 80, rows: 25 });
    term.open(document.getElementById("screen"));
    window.torvenkasStats = { writes: 0, lastWriteAt: 0 };
    term.onData((data) => {
      term.write(data === "\x7f" ? "\b \b" : data);
      window.torvenkasStats.writes += 1;
      window.torvenkasStats.lastWriteAt = performance.now();
    });
    term.focus();
  });
  await listenForKeys(page);
  const times = await timeKeys(page, alternate("a", "Backspace"));
  await page.close();
  return times;
}

// Esc at the company prompt, each after a letter that it erases, beside that letter: the
// page reads a key event's bytes as a whole, so a lone Esc is answered as soon as a letter.
async function escAfterALetter(page) {
  const letters = [];
  const escs = [];
  for (let i = 0; i < KEYS; i++) {
    letters.push(await timeKey(page, "x"));
    escs.push(await timeKey(page, "Escape"));
  }
  return { letters, escs };
}

async function titleDrawnAfterLoad(browser, url) {
  const times = [];
  for (let i = 0; i < LOADS; i++) {
    const context = await browser.createBrowserContext();
    const game = await GamePage.open(context, url);
    await game.waitFor("uLos pelistä", 14, 31);
    await new Promise((resolve) => setTimeout(resolve, 100));
    times.push(await game.page.evaluate(() => window.torvenkasStats.lastWriteAt));
    await context.close();
  }
  return times;
}

// Taps on the touch keys' bar, Down and Up on the title menu of a phone held sideways, to the
// last write each caused; beside them the same keys typed in the same page. Both are timed
// from when the page receives the event (its first listener), and the taps also from the
// touch's own time stamp, which adds the browser's delivery of a touch (a few ms, none of
// it the page's).
async function tapsOnTheBar(browser, url) {
  const context = await browser.createBrowserContext();
  const game = new GamePage(await context.newPage());
  await game.page.setViewport({ width: 844, height: 390, hasTouch: true, isMobile: true, deviceScaleFactor: 2 });
  await game.page.goto(url);
  await game.waitForTerminal();
  await game.waitFor("uLos pelistä", 14, 31);
  await game.page.evaluate(() => {
    window.benchReceivedAt = 0;
    window.benchKeyAt = 0;
    for (const type of ["pointerdown", "keydown"]) {
      window.addEventListener(type, (event) => {
        window.benchReceivedAt = performance.now();
        window.benchKeyAt = event.timeStamp;
      }, true);
    }
  });
  const centre = async (key) => {
    const box = await (await game.page.$(`#touch-keys [data-key="${key}"]`)).boundingBox();
    return [box.x + box.width / 2, box.y + box.height / 2];
  };
  const places = { ArrowDown: await centre("ArrowDown"), ArrowUp: await centre("ArrowUp") };
  const times = { tapReceived: [], tapStamped: [], keyReceived: [] };
  for (const [i, key] of alternate("ArrowDown", "ArrowUp").entries()) {
    for (const by of ["tap", "key"]) {
      const before = await game.page.evaluate(() => window.torvenkasStats.writes);
      if (by === "tap") await game.page.touchscreen.tap(...places[key]);
      else await game.page.keyboard.press(i % 2 === 0 ? "ArrowUp" : "ArrowDown"); // back again
      await game.page.waitForFunction((count) => window.torvenkasStats.writes > count, { timeout: 5000 }, before);
      await new Promise((resolve) => setTimeout(resolve, 30));
      const [received, stamped] = await game.page.evaluate(() => [
        window.torvenkasStats.lastWriteAt - window.benchReceivedAt,
        window.torvenkasStats.lastWriteAt - window.benchKeyAt,
      ]);
      if (by === "tap") {
        times.tapReceived.push(received);
        times.tapStamped.push(stamped);
      } else {
        times.keyReceived.push(received);
      }
    }
  }
  await context.close();
  return times;
}

// The first load on a slow link (1.6 Mbit/s each way, 300 ms latency), each in a browser
// context of its own (nothing cached): from the start of the navigation to the title drawn.
const SLOW_LOADS = 5;
async function titleOnASlowLink(browser, url) {
  const times = [];
  for (let i = 0; i < SLOW_LOADS; i++) {
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    const link = await page.createCDPSession();
    await link.send("Network.enable");
    await link.send("Network.emulateNetworkConditions", {
      offline: false,
      latency: 300,
      downloadThroughput: 1_600_000 / 8,
      uploadThroughput: 1_600_000 / 8,
    });
    await page.setViewport({ width: 1366, height: 768 });
    await page.goto(url, { timeout: 60_000 });
    const game = new GamePage(page);
    await game.waitForTerminal();
    await game.waitFor("uLos pelistä", 14, 31, 60_000);
    await new Promise((resolve) => setTimeout(resolve, 100));
    times.push(await page.evaluate(() => window.torvenkasStats.lastWriteAt));
    await context.close();
  }
  return times;
}

// Loads after the first, once the service worker keeps the page: to the title drawn.
async function titleFromTheCache(browser, url) {
  const context = await browser.createBrowserContext();
  const game = await GamePage.open(context, url);
  await game.waitFor("uLos pelistä", 14, 31);
  await game.page.waitForFunction(() => navigator.serviceWorker.controller !== null, { timeout: 10_000 });
  const times = [];
  for (let i = 0; i < LOADS; i++) {
    await game.reload();
    await game.waitFor("uLos pelistä", 14, 31);
    await new Promise((resolve) => setTimeout(resolve, 100));
    times.push(await game.page.evaluate(() => window.torvenkasStats.lastWriteAt));
  }
  await context.close();
  return times;
}

// The page's own files (the game, its glue, the page's HTML, script and style) and all that
// a first load fetches, as they stand and as a host sends them brotli-compressed.
function pageSizes() {
  const ownFiles = fs
    .readdirSync(root)
    .filter((name) => /\.(wasm|js|html|css|webmanifest)$/.test(name) && name !== "sw.js");
  const own = ownFiles.reduce((sum, name) => sum + fs.statSync(path.join(root, name)).size, 0);
  const firstLoad = [...ownFiles, "xterm/xterm.esm.js", "xterm/xterm.css", "fonts/torvenkas-mono.woff2"];
  const sent = firstLoad.reduce((sum, name) => {
    const file = path.join(root, name);
    return sum + fs.statSync(fs.existsSync(`${file}.br`) ? `${file}.br` : file).size;
  }, 0);
  const whole = firstLoad.reduce((sum, name) => sum + fs.statSync(path.join(root, name)).size, 0);
  const font = fs.statSync(path.join(root, "fonts/torvenkas-mono.woff2")).size;
  return { own, ownFiles: ownFiles.length, sent, whole, font };
}

async function main() {
  const server = await serve(root);
  const browser = await launchBrowser();
  try {
    const echo = await rawEcho(browser, server.url);

    const game = await GamePage.open(browser, server.url);
    await game.waitFor("uLos pelistä", 14, 31);
    await listenForKeys(game.page);
    const title = await timeKeys(game.page, alternate("ArrowDown", "ArrowUp"));

    await game.type("u");
    await game.waitFor("Kustan", 8, 1);
    const prompt = await timeKeys(game.page, alternate("a", "Backspace"));
    for (let i = 0; i < 4; i++) await game.page.keyboard.press("Enter"); // the default names
    await game.waitFor("[A]pua", 9, 30);
    const esc = await escAfterALetter(game.page);

    const loads = await titleDrawnAfterLoad(browser, server.url);
    const taps = await tapsOnTheBar(browser, server.url);
    const slow = await titleOnASlowLink(browser, server.url);
    const cached = await titleFromTheCache(browser, server.url);

    const files = ["torvenkas.wasm", "torvenkas.js"].map((name) => fs.readFileSync(path.join(root, name)));
    const sizes = files.map((bytes) => bytes.length);
    const gzipped = files.reduce((sum, bytes) => sum + zlib.gzipSync(bytes, { level: 9 }).length, 0);
    const echoMedian = percentile(echo, 0.5);
    const line = (cells) => `| ${cells.join(" | ")} |`;
    const ms = (value) => value.toFixed(2).padStart(8);
    const row = (what, times, goal, against = null) => {
      const median = percentile(times, 0.5);
      let ratio = goal === "2 ms" ? `${(median / echoMedian).toFixed(1)} x echo` : "";
      if (against !== null) ratio = `${(median / percentile(against, 0.5)).toFixed(2)} x key`;
      const p90 = percentile(times, 0.9);
      return line([what.padEnd(38), ms(median), ms(p90), ratio.padEnd(10), goal.padEnd(10)]);
    };
    const header = ["measured (ms)".padEnd(38), "  median", "     p90", "ratio".padEnd(10), "goal".padEnd(10)];
    console.log(line(header));
    console.log(line(header.map((cell) => "-".repeat(cell.length))));
    console.log(row(`raw xterm.js echo (${KEYS} keys)`, echo, ""));
    console.log(row(`key, title menu (${KEYS} keys)`, title, "2 ms"));
    console.log(row(`key, company prompt (${KEYS} keys)`, prompt, "2 ms"));
    console.log(row(`page load to title drawn (${LOADS} loads)`, loads, "1000 ms"));
    const letterMedian = percentile(esc.letters, 0.5);
    const escRatio = `${(percentile(esc.escs, 0.5) / letterMedian).toFixed(2)} x letter`;
    console.log(row(`letter, company prompt (${KEYS} keys)`, esc.letters, ""));
    console.log(
      line([
        `Esc after a letter (${KEYS} keys)`.padEnd(38),
        ms(percentile(esc.escs, 0.5)),
        ms(percentile(esc.escs, 0.9)),
        escRatio.padEnd(10),
        "1.5x letter".padEnd(10),
      ]),
    );
    console.log(row(`typed key on a phone, from its receipt`, taps.keyReceived, ""));
    console.log(row(`tap on the bar, from its receipt`, taps.tapReceived, "1.5 x key", taps.keyReceived));
    console.log(row(`tap on the bar, from the touch's stamp`, taps.tapStamped, ""));
    console.log(row(`slow link, load to title (${SLOW_LOADS} loads)`, slow, "2000 ms"));
    console.log(row(`from the cache, load to title (${LOADS})`, cached, "1000 ms"));
    console.log();
    console.log(
      `torvenkas.wasm ${sizes[0]} B + torvenkas.js ${sizes[1]} B = ${sizes[0] + sizes[1]} B ` +
        `(goal under 1 500 000 B, before compression); ${gzipped} B with gzip -9`,
    );
    const page = pageSizes();
    console.log(
      `the game, its glue and the page (${page.ownFiles} files): ${page.own} B (goal within 1 500 000 B, ` +
        `before compression); a first load fetches ${page.whole} B, sent as ${page.sent} B with brotli; ` +
        `the font cut to the game's glyphs ${page.font} B`,
    );
    if (game.errors.length > 0) console.log("page errors:", game.errors);
  } finally {
    await browser.close();
    await server.close();
  }
}

await main();
