// How the page loads from hosts that do less than make web-play's server: the game's code
// served with a type that is not application/wasm (it cannot be compiled as it streams in,
// so it is fetched again and compiled whole), and no compressed copies at all.

import assert from "node:assert/strict";
import fs from "node:fs";
import path from "node:path";
import { test } from "node:test";

import { GamePage, useSite, webDir } from "./harness.mjs";

const site = useSite();

for (const host of ["wasm as application/octet-stream", "no compressed copies"]) {
  test(`the game starts from a host that serves ${host}`, async () => {
    const context = await site.browser.createBrowserContext();
    const game = new GamePage(await context.newPage());
    await game.page.setRequestInterception(true);
    game.page.on("request", (request) => {
      const url = new URL(request.url());
      if (host.startsWith("wasm") && url.pathname.endsWith("/torvenkas.wasm")) {
        request.respond({
          status: 200,
          contentType: "application/octet-stream",
          body: fs.readFileSync(path.join(webDir, "torvenkas.wasm")),
        });
      } else {
        const headers = { ...request.headers() };
        if (!host.startsWith("wasm")) headers["accept-encoding"] = "identity";
        request.continue({ headers });
      }
    });
    const codings = [];
    game.page.on("response", (response) => codings.push(response.headers()["content-encoding"] ?? "none"));
    await game.page.goto(site.server.url);
    await game.waitForTerminal();
    await game.waitFor("uLos pelistä", 14, 31);
    if (host.startsWith("wasm")) {
      const early = await game.page.evaluate(() =>
        window.torvenkasCompiled.then(() => "compiled", () => "refused"));
      assert.equal(early, "refused", "the streaming compile refused, the game compiled again");
    } else {
      assert.deepEqual([...new Set(codings)], ["none"]);
    }
    // Chromium says on the console why the streaming compile failed; nothing else may go wrong.
    assert.deepEqual(game.errors.filter((error) => !/MIME type|application\/wasm/i.test(error)), []);
    await context.close();
  });
}
