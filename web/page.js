// The page around the game: xterm.js shows the screen, the game (WebAssembly) writes its
// pictures to it and reads the bytes typed into it, and the game's files are kept in the
// browser's IndexedDB, with a link to download each and a button to put in earlier ones.
(() => {
  "use strict";

  // The PC console's sixteen colours on black, in xterm's (ANSI) order.
  const theme = {
    background: "#000000", foreground: "#aaaaaa", cursor: "#aaaaaa", cursorAccent: "#000000",
    black: "#000000", red: "#aa0000", green: "#00aa00", yellow: "#aa5500",
    blue: "#0000aa", magenta: "#aa00aa", cyan: "#00aaaa", white: "#aaaaaa",
    brightBlack: "#555555", brightRed: "#ff5555", brightGreen: "#55ff55", brightYellow: "#ffff55",
    brightBlue: "#5555ff", brightMagenta: "#ff55ff", brightCyan: "#55ffff", brightWhite: "#ffffff",
  };
  const fontFamily = '"Torvenkas Mono", "DejaVu Sans Mono", monospace';
  // The only files the game has; an upload must be one of them (any letter case).
  const gameFiles = ["save001.kts", "save002.kts", "save001.sav", "save002.sav", "listan.lst"];
  const largestFile = 64 * 1024;

  const statusLine = document.getElementById("status");
  const fileList = document.getElementById("file-list");
  const fileNote = document.getElementById("file-note");
  const upload = document.getElementById("upload");

  // What a benchmark or a test reads: when bytes were last written, how often files were
  // written through, and what the page says.
  const stats = { writes: 0, lastWriteAt: 0, filesStored: 0, storing: false, state: "loading" };
  window.torvenkasStats = stats;

  let module = null;
  let filesDirectory = null;
  let browserStorage = false;

  // ---- Typed bytes: queued as xterm.js reports them (UTF-8), taken by the game.
  const encoder = new TextEncoder();
  // Bytes before `taken` are the game's already; the queue is emptied once all are taken, so a
  // long paste costs its length once, not once for every read.
  let typed = [];
  let taken = 0;
  let wakeGame = null;
  let keepAsked = false;  // the page was hidden or left: the game is to be kept

  function typeBytes(bytes) {
    for (const byte of bytes) typed.push(byte);
    if (wakeGame !== null) wakeGame();
  }

  function takeTyped(capacity) {
    const end = Math.min(typed.length, taken + capacity);
    const bytes = Uint8Array.from(typed.slice(taken, end));
    taken = end;
    if (taken === typed.length) {
      typed = [];
      taken = 0;
    }
    return bytes;
  }

  // The game's wait for a key: settles when bytes arrive, or after timeoutMs (-1: never).
  function waitTyped(timeoutMs) {
    if (typed.length > taken || keepAsked) return Promise.resolve(1);
    return new Promise((resolve) => {
      let timer = null;
      wakeGame = () => {
        wakeGame = null;
        if (timer !== null) clearTimeout(timer);
        resolve(1);
      };
      if (timeoutMs >= 0) {
        timer = setTimeout(() => {
          wakeGame = null;
          resolve(0);
        }, timeoutMs);
      }
    });
  }

  // ---- Files.
  function syncFiles(populate) {
    return new Promise((resolve) => module.FS.syncfs(populate, (error) => resolve(error || null)));
  }

  let storeAgain = false;
  async function storeFiles() {
    refreshFileList();
    if (!browserStorage) return;
    if (stats.storing) {
      storeAgain = true;
      return;
    }
    stats.storing = true;
    do {
      storeAgain = false;
      const error = await syncFiles(false);
      if (error) note("Tiedostoja ei voitu tallentaa selaimeen. · The files could not be stored.");
    } while (storeAgain);
    stats.storing = false;
    stats.filesStored += 1;
  }

  function storedNames() {
    if (filesDirectory === null) return [];
    return gameFiles.filter((name) => {
      try {
        return module.FS.isFile(module.FS.stat(`${filesDirectory}/${name}`).mode);
      } catch {
        return false;
      }
    });
  }

  function refreshFileList() {
    fileList.replaceChildren();
    const names = storedNames();
    if (names.length === 0) {
      const item = document.createElement("li");
      item.className = "empty";
      item.textContent = "ei vielä tiedostoja · no files yet";
      fileList.append(item);
    }
    for (const name of names) {
      const item = document.createElement("li");
      const link = document.createElement("a");
      link.href = "#";
      link.textContent = name;
      link.title = `Lataa ${name} · Download ${name}`;
      link.addEventListener("click", (event) => {
        event.preventDefault();
        download(name);
      });
      item.append(link);
      fileList.append(item);
    }
  }

  // The files as the page holds them, for the tests.
  window.torvenkasFiles = {
    names: storedNames,
    read: (name) => module.FS.readFile(`${filesDirectory}/${name}`),
  };

  function download(name) {
    const bytes = module.FS.readFile(`${filesDirectory}/${name}`);
    const url = URL.createObjectURL(new Blob([bytes], { type: "application/octet-stream" }));
    const link = document.createElement("a");
    link.href = url;
    link.download = name;
    document.body.append(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(url), 10000);
  }

  // Files an earlier copy of the game wrote (in the terminal or in a page), under their own
  // names: the game reads them the next time it opens them.
  async function putInFiles(files) {
    if (filesDirectory === null) {
      note("Peli käynnistyy vielä: yritä hetken päästä. · The game is still starting: try again.");
      return;
    }
    const taken = [];
    const refused = [];
    for (const file of files) {
      const name = file.name.toLowerCase();
      if (!gameFiles.includes(name) || file.size > largestFile) {
        refused.push(file.name);
        continue;
      }
      const bytes = new Uint8Array(await file.arrayBuffer());
      module.FS.writeFile(`${filesDirectory}/${name}`, bytes);
      taken.push(name);
    }
    let text = taken.length > 0 ? `Tuotu · uploaded: ${taken.join(", ")}. ` : "";
    if (refused.length > 0) {
      text += `Ei pelin tiedosto · not a game file: ${refused.join(", ")} (${gameFiles.join(", ")}).`;
    }
    note(text);
    if (taken.length > 0) await storeFiles();
  }

  function note(text) {
    fileNote.textContent = text;
  }

  // ---- The screen.
  const says = {
    kept: "Tiedostot säilyvät tässä selaimessa. · Your files are kept in this browser.",
    notKept:
      "Selain ei säilytä tiedostoja: lataa ne talteen. · This browser keeps no files: download them.",
    ended:
      "Peli päättyi: paina jotakin näppäintä, niin uusi alkaa. · " +
      "The game has ended: press a key for a new one.",
  };

  function announce(state) {
    stats.state = state === 0 ? "playing" : "ended";
    statusLine.textContent = state !== 0 ? says.ended : browserStorage ? says.kept : says.notKept;
  }

  async function start() {
    await document.fonts.load(`16px "Torvenkas Mono"`).catch(() => {});
    const term = new Terminal({
      cols: 80,
      rows: 25,
      theme,
      fontFamily,
      fontSize: 16,
      lineHeight: 1,
      scrollback: 0,
      cursorBlink: false,
      cursorStyle: "underline",
      customGlyphs: true,
      drawBoldTextInBrightColors: false,
      minimumContrastRatio: 1,
    });
    window.torvenkasTerm = term;
    // The whole screen in the window, 25 rows or 50: the font follows the window's height.
    const fitFont = () => {
      const top = document.getElementById("screen").getBoundingClientRect().top + window.scrollY;
      const room = window.innerHeight - top - 40;
      const size = Math.max(9, Math.min(18, Math.floor(room / term.rows / 1.2)));
      if (term.options.fontSize !== size) term.options.fontSize = size;
    };
    window.addEventListener("resize", fitFont);
    term.open(document.getElementById("screen"));
    fitFont();
    term.onData((data) => typeBytes(encoder.encode(data)));
    term.onBinary((data) => typeBytes(Uint8Array.from(data, (c) => c.charCodeAt(0) & 0xff)));
    document.getElementById("screen").addEventListener("click", () => term.focus());
    upload.addEventListener("change", () => {
      putInFiles(Array.from(upload.files)).finally(() => {
        upload.value = "";
        term.focus();
      });
    });
    term.focus();

    const page = {
      write(bytes) {
        term.write(bytes);
        stats.writes += 1;
        stats.lastWriteAt = performance.now();
      },
      setRows(rows) {
        if (term.rows !== rows) term.resize(80, rows);
        fitFont();
      },
      takeTyped,
      waitTyped,
      takeKeepRequest() {
        const asked = keepAsked;
        keepAsked = false;
        return asked ? 1 : 0;
      },
      filesChanged() {
        storeFiles();
      },
      announce,
      async mountFiles(directory) {
        filesDirectory = directory;
        module.FS.mkdir(directory);
        // Without IndexedDB (turned off, or a browser that has none) the files live in the
        // page's memory until it is left; the game plays the same.
        if (typeof indexedDB !== "undefined" && indexedDB) {
          try {
            module.FS.mount(module.FS.filesystems.IDBFS, {}, directory);
            browserStorage = (await syncFiles(true)) === null;
          } catch {
            browserStorage = false;
          }
        }
        refreshFileList();
        return browserStorage ? 1 : 0;
      },
    };
    // A hidden or left page keeps the running game (a hidden tab is often ended unseen): the
    // game is asked at its wait for a key, and goes on as it was when the page is shown again.
    const keepGame = () => {
      keepAsked = true;
      if (wakeGame !== null) wakeGame();
    };
    document.addEventListener("visibilitychange", () => {
      if (document.visibilityState === "hidden") keepGame();
    });
    window.addEventListener("pagehide", keepGame);
    // The object handed in is the module itself (FS appears on it as the game starts), so
    // the page's side can reach the files from the game's first call on.
    module = {
      torvenkasPage: page,
      printErr: (text) => console.error(text),
      onAbort: (what) => {
        statusLine.textContent = `Peli pysähtyi · the game stopped: ${what}`;
      },
    };
    await createTorvenkas(module);
  }

  start().catch((error) => {
    statusLine.textContent = `Peli ei käynnistynyt · the game did not start: ${error}`;
  });
})();
