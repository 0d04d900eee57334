// The page around the game: xterm.js shows the screen, the game (WebAssembly) writes its
// pictures to it and reads the bytes typed into it, and the game's files are kept in the
// browser's IndexedDB (web/storage.js), with a link to download each, one to export them all
// and a button to put in earlier ones.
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
  const gameFiles = TorvenkasStorage.gameFiles;

  const statusLine = document.getElementById("status");
  const fileList = document.getElementById("file-list");
  const fileNote = document.getElementById("file-note");
  const upload = document.getElementById("upload");

  // What a benchmark or a test reads: when bytes were last written, how often files were
  // written through (storage.js keeps those), and what the page says.
  const stats = { writes: 0, lastWriteAt: 0, state: "loading" };
  window.torvenkasStats = stats;

  let module = null;
  let storage = null;
  let filesDirectory = null;
  let browserStorage = false;

  // ---- Typed bytes: queued as xterm.js reports them (UTF-8), taken by the game.
  const encoder = new TextEncoder();
  // Bytes before `taken` are the game's already; the queue is emptied once all are taken, so a
  // long paste costs its length once, not once for every read.
  let typed = [];
  let taken = 0;
  // Where the bytes of each key event end: the game reads each batch as whole, so a lone Esc
  // at its end is Esc at once.
  let batchEnds = [];
  let wakeGame = null;
  let keepAsked = false;  // the page was hidden or left: the game is to be kept

  function typeBytes(bytes) {
    if (bytes.length === 0) return;
    for (const byte of bytes) typed.push(byte);
    batchEnds.push(typed.length);
    if (wakeGame !== null) wakeGame();
  }

  // Up to `capacity` bytes, never past the end of a batch; `whole` when they end one.
  function takeTyped(capacity) {
    const end = Math.min(batchEnds.length > 0 ? batchEnds[0] : typed.length, taken + capacity);
    const bytes = Uint8Array.from(typed.slice(taken, end));
    taken = end;
    const whole = batchEnds.length > 0 && batchEnds[0] === end;
    if (whole) batchEnds.shift();
    if (taken === typed.length) {
      typed = [];
      taken = 0;
      batchEnds = [];
    }
    return { bytes, whole };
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
    TorvenkasStorage.downloadBytes(name, module.FS.readFile(`${filesDirectory}/${name}`));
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

  // The game's code as index.html began to fetch and compile it while the page loaded; fetched
  // again where that failed (a host that does not serve .wasm as application/wasm).
  function compiledGame() {
    const early = window.torvenkasCompiled ?? Promise.reject(new Error("not compiled early"));
    return early.catch(() =>
      fetch("torvenkas.wasm", { credentials: "same-origin" })
        .then((response) => response.arrayBuffer())
        .then((bytes) => WebAssembly.compile(bytes)),
    );
  }

  // Emscripten's hook for making the instance: `receive` takes it, and the exports come then.
  function instantiateGame(imports, receive) {
    compiledGame()
      .then((compiled) => WebAssembly.instantiate(compiled, imports))
      .then((instance) => receive(instance))
      .catch((error) => {
        statusLine.textContent = `Peli ei käynnistynyt · the game did not start: ${error}`;
      });
    return {};
  }

  async function start() {
    // xterm.js comes as a module, which runs once the page is parsed (index.html).
    const xtermLoaded =
      typeof window.Terminal === "function"
        ? Promise.resolve()
        : new Promise((resolve) => window.addEventListener("torvenkas-xterm", resolve, { once: true }));
    await Promise.all([document.fonts.load(`16px "Torvenkas Mono"`).catch(() => {}), xtermLoaded]);
    const a11y = window.torvenkasA11y;
    a11y.localise(Terminal);
    const term = new Terminal({
      cols: 80,
      rows: 25,
      theme,
      fontFamily,
      fontSize: 16,
      // A little room above the capitals, where the marks of Ä, Ö and Å stand: with none the
      // row clips them.
      lineHeight: 1.15,
      scrollback: 0,
      cursorBlink: false,
      cursorStyle: "underline",
      customGlyphs: true,
      drawBoldTextInBrightColors: false,
      minimumContrastRatio: 1,
      screenReaderMode: a11y.screenReaderMode,
    });
    window.torvenkasTerm = term;
    // The whole screen in the window, 25 rows or 50, the same size in both (web/fit.js).
    const screenBox = document.getElementById("screen");
    const fitFont = () => window.torvenkasFit.fitScreen(term, screenBox);
    window.addEventListener("resize", fitFont);
    term.open(screenBox);
    a11y.attach(term, { files: document.getElementById("files"), fileList });
    window.torvenkasTouch.attach(term, typeBytes);
    fitFont();
    term.onData((data) => typeBytes(encoder.encode(data)));
    term.onBinary((data) => typeBytes(Uint8Array.from(data, (c) => c.charCodeAt(0) & 0xff)));
    document.getElementById("screen").addEventListener("click", () => term.focus());
    upload.addEventListener("change", () => {
      storage.importFiles(Array.from(upload.files)).finally(() => {
        upload.value = "";
        term.focus();
        // Focusing the screen may scroll it into view; the note of the upload stays in sight.
        fileNote.scrollIntoView({ block: "nearest" });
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
      hasTyped: () => typed.length > taken,
      takeTyped,
      waitTyped,
      takeKeepRequest() {
        const asked = keepAsked;
        keepAsked = false;
        return asked ? 1 : 0;
      },
      announce,
      focus(heading, words, typed, newScreen) {
        a11y.announce(heading, words, typed, newScreen !== 0);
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
      instantiateWasm: instantiateGame,
    };
    storage = TorvenkasStorage.create(module, {
      stats,
      note,
      changed: refreshFileList,
      mounted: (kept, directory) => {
        browserStorage = kept;
        filesDirectory = directory;
      },
    });
    module.torvenkasStorage = storage;
    await createTorvenkas(module);
  }

  start().catch((error) => {
    statusLine.textContent = `Peli ei käynnistynyt · the game did not start: ${error}`;
  });
})();
