// The game's files in the browser's storage (IndexedDB), which every tab of the site shares.
//
// The game reads and writes its files in a directory of the page's memory. Each file it
// commits is written to the storage on its own, and a file it removed is deleted on its own:
// never the whole directory, so a tab neither puts back its stale copies nor removes what
// another tab stored. A save file and its title go in one storage transaction, so the
// storage holds either both old or both new. Writes take turns across the tabs through the
// site's lock (navigator.locks), which the game holds from its directory lock to its release;
// once it is had, the directory is read again from the storage, so the game decides a save
// or a best-player record on what is stored now, as it does in the terminal under its lock.
// The other tabs hear of each write (BroadcastChannel) and read the storage again, so their
// load screens, quick load and file lists show what is stored now.
//
// The entries keep the layout Emscripten's IDBFS gave them (a database named by the
// directory, the store FILE_DATA, the file's path as the key, {timestamp, mode, contents}),
// so the files that earlier builds of the page stored are read as they were.
//
// Export all is one zip of every file, the bytes as the game wrote them (fflate); import
// takes that zip or single files, with the game's own names, up to a game file's size.
"use strict";

window.TorvenkasStorage = (() => {
  // The only files the game has; an import must be one of them (any letter case).
  const gameFiles = [
    "save001.kts", "save002.kts", "save001.sav", "save002.sav", "listan.lst",
    "save000.kts", "save000.sav",
  ];
  const largestFile = 64 * 1024;
  // Every game file at its largest, and room for the zip's own headers.
  const largestArchive = gameFiles.length * largestFile + 64 * 1024;
  const databaseVersion = 21;
  const storeName = "FILE_DATA";
  const siteLock = "torvenkas-files";
  const fileMode = 0o100666;
  const directoryMode = 0o40777;
  const exportName = "torvenkas.zip";

  const says = {
    granted: "Selain lupasi säilyttää ne. · The browser has promised to keep them.",
    refused:
      "Selain voi silti poistaa ne tilan käydessä vähiin: vie ne välillä talteen. · " +
      "The browser may still clear them when space runs low: export them now and then.",
    notStored: "Tiedostoja ei voitu tallentaa selaimeen. · The files could not be stored.",
    starting: "Peli käynnistyy vielä: yritä hetken päästä. · The game is still starting: try again.",
    noFiles: "Ei vielä tiedostoja viedä. · No files to export yet.",
  };

  // Hands the bytes to the browser as a download of the name.
  function downloadBytes(name, bytes, type = "application/octet-stream") {
    const url = URL.createObjectURL(new Blob([bytes], { type }));
    const link = document.createElement("a");
    link.href = url;
    link.download = name;
    document.body.append(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(url), 10000);
  }

  function sameBytes(a, b) {
    if (a === undefined || b === undefined || a.length !== b.length) return false;
    for (let i = 0; i < a.length; i++) if (a[i] !== b[i]) return false;
    return true;
  }

  function settle(request) {
    return new Promise((resolve, reject) => {
      request.onsuccess = () => resolve(request.result);
      request.onerror = () => reject(request.error);
    });
  }

  function openDatabase(name) {
    const request = indexedDB.open(name, databaseVersion);
    request.onupgradeneeded = () => {
      const database = request.result;
      const store = database.objectStoreNames.contains(storeName)
        ? request.transaction.objectStore(storeName)
        : database.createObjectStore(storeName);
      if (!store.indexNames.contains("timestamp")) {
        store.createIndex("timestamp", "timestamp", { unique: false });
      }
    };
    return settle(request);
  }

  // `module` is the game's (its FS appears as the game starts). `page` tells the page:
  // stats (what tests read), note(text), changed() when the files in the directory changed,
  // mounted(kept, directory).
  function create(module, page) {
    const { stats } = page;
    stats.filesStored = 0;
    stats.storing = false;
    stats.persistence = "unasked";

    let directory = null;
    let database = null; // null: the browser keeps no storage for the page
    let channel = null;
    // Each file as the storage held it when this tab last read or wrote it.
    let known = new Map();
    let releaseLock = null;
    let storesUnderWay = 0;
    const openTransactions = new Set();
    let persistenceAsked = false;

    const pathOf = (name) => `${directory}/${name}`;
    const isGameFileName = (name) => !name.startsWith(".") && !name.includes("/");

    function localFiles() {
      const files = new Map();
      if (directory === null) return files;
      for (const name of module.FS.readdir(directory)) {
        if (!isGameFileName(name)) continue; // ".", "..", a write's temporary file
        const path = pathOf(name);
        if (module.FS.isFile(module.FS.stat(path).mode)) files.set(name, module.FS.readFile(path));
      }
      return files;
    }

    // ---- The storage.
    async function connection() {
      if (database === null) throw new Error("no storage");
      if (database.closed) {
        database.handle = await openDatabase(directory);
        watchClosing(database.handle);
        database.closed = false;
      }
      return database.handle;
    }

    // The connection is closed under the page when the site's data is cleared or another
    // version opens it: the next use opens it again.
    function watchClosing(handle) {
      const closed = () => {
        handle.close();
        if (database !== null && database.handle === handle) database.closed = true;
      };
      handle.onversionchange = closed;
      handle.onclose = closed;
    }

    async function transaction(mode) {
      let handle = await connection();
      try {
        return handle.transaction(storeName, mode);
      } catch (error) {
        if (error.name !== "InvalidStateError") throw error;
        database.closed = true;
        handle = await connection();
        return handle.transaction(storeName, mode);
      }
    }

    function finished(tx) {
      openTransactions.add(tx);
      return new Promise((resolve, reject) => {
        tx.oncomplete = () => {
          openTransactions.delete(tx);
          resolve();
        };
        tx.onerror = tx.onabort = () => {
          openTransactions.delete(tx);
          reject(tx.error ?? new Error("aborted"));
        };
      });
    }

    // Every file of the directory the storage holds: name -> {contents, timestamp}.
    async function readStored() {
      const tx = await transaction("readonly");
      const prefix = `${directory}/`;
      const range = IDBKeyRange.bound(prefix, `${prefix}\uffff`);
      const store = tx.objectStore(storeName);
      const [keys, values] = await Promise.all([
        settle(store.getAllKeys(range)),
        settle(store.getAll(range)),
      ]);
      const stored = new Map();
      keys.forEach((key, i) => {
        const name = key.slice(prefix.length);
        const entry = values[i];
        if (isGameFileName(name) && entry && entry.contents !== undefined) {
          stored.set(name, { contents: new Uint8Array(entry.contents), timestamp: entry.timestamp });
        }
      });
      return stored;
    }

    // Puts and deletes in one transaction, committed at once: a page being left finishes
    // what is already handed to the storage.
    async function writeStored(puts, deletes) {
      const tx = await transaction("readwrite");
      const done = finished(tx);
      const store = tx.objectStore(storeName);
      const now = new Date();
      store.put({ timestamp: now, mode: directoryMode }, directory);
      for (const [name, contents] of puts) {
        store.put({ timestamp: now, mode: fileMode, contents }, pathOf(name));
      }
      for (const name of deletes) store.delete(pathOf(name));
      if (typeof tx.commit === "function") tx.commit();
      await done;
    }

    // The directory made what the storage holds now: files another tab wrote or replaced
    // come in, files it removed (or the site's data cleared) go. A file this tab could not
    // store, and the storage has not, stays: the next write stores it.
    function takeStored(stored) {
      let changed = false;
      const local = localFiles();
      for (const [name, { contents }] of stored) {
        if (!sameBytes(local.get(name), contents)) {
          module.FS.writeFile(pathOf(name), contents);
          changed = true;
        }
      }
      for (const name of local.keys()) {
        if (!stored.has(name) && known.has(name)) {
          module.FS.unlink(pathOf(name));
          changed = true;
        }
      }
      known = new Map(Array.from(stored, ([name, { contents }]) => [name, contents]));
      if (changed) page.changed();
    }

    async function readAgain() {
      if (database === null) return;
      try {
        takeStored(await readStored());
      } catch {
        // The storage cannot be read now: the directory stays as it was.
      }
    }

    function told(names) {
      if (channel !== null) channel.postMessage({ stored: names });
    }

    // ---- The site's lock, across tabs. Without the Web Locks API (an old browser, a page
    // not served over https) each store is still whole, one transaction of its own.
    function withSiteLock(work) {
      if (!navigator.locks) return work();
      return navigator.locks.request(siteLock, work);
    }

    // The game's side: resolves 1 once the lock is had and the directory read again, 0 when
    // another tab kept it past waitMs.
    function lock(waitMs) {
      if (database === null) return Promise.resolve(1);
      if (!navigator.locks) return readAgain().then(() => 1);
      return new Promise((resolve) => {
        const giveUp = new AbortController();
        const timer = setTimeout(() => giveUp.abort(), waitMs);
        navigator.locks
          .request(siteLock, { signal: giveUp.signal }, () => {
            clearTimeout(timer);
            return new Promise((release) => {
              releaseLock = release;
              readAgain().then(() => resolve(1));
            });
          })
          .catch(() => resolve(0));
      });
    }

    function unlock() {
      const release = releaseLock;
      releaseLock = null;
      if (release !== null) release();
    }

    // ---- Writes.
    // The game's side, after each commit, while it holds the lock: every file that differs
    // from what the storage held is put, every file it removed is deleted.
    async function store() {
      if (database === null) {
        page.changed();
        return;
      }
      const local = localFiles();
      const puts = Array.from(local).filter(([name, bytes]) => !sameBytes(known.get(name), bytes));
      const deletes = Array.from(known.keys()).filter((name) => !local.has(name));
      if (puts.length > 0 || deletes.length > 0) await storeChanges(puts, deletes);
      page.changed();
    }

    async function storeChanges(puts, deletes) {
      storesUnderWay += 1;
      stats.storing = true;
      try {
        await writeStored(puts, deletes);
        for (const [name, bytes] of puts) known.set(name, bytes);
        for (const name of deletes) known.delete(name);
        told([...puts.map(([name]) => name), ...deletes]);
        stats.filesStored += 1;
        askToKeep();
      } catch {
        page.note(says.notStored);
      } finally {
        storesUnderWay -= 1;
        stats.storing = storesUnderWay > 0;
      }
    }

    // ---- Storage that lasts: asked once, after the first file is stored.
    function showPersistence(state) {
      stats.persistence = state;
      const line = document.getElementById("persistence");
      if (line !== null) line.textContent = says[state] ?? "";
    }

    function askToKeep() {
      if (persistenceAsked || !navigator.storage || !navigator.storage.persist) return;
      persistenceAsked = true;
      navigator.storage.persist().then(
        (granted) => showPersistence(granted ? "granted" : "refused"),
        () => showPersistence("refused"),
      );
    }

    // ---- Export and import.
    // The zip library is wanted only to export or import a zip: fetched then (from the
    // service worker's cache when offline), not with the page, whose first load it would
    // slow on a slow link.
    let zipLibraryLoaded = null;
    function zipLibrary() {
      if (window.fflate) return Promise.resolve(window.fflate);
      zipLibraryLoaded ??= new Promise((resolve, reject) => {
        const script = document.createElement("script");
        script.src = "fflate/fflate.js";
        script.onload = () => resolve(window.fflate);
        script.onerror = () => {
          zipLibraryLoaded = null;
          script.remove();
          reject(new Error("the zip library did not load"));
        };
        document.head.append(script);
      });
      return zipLibraryLoaded;
    }

    async function filesToExport() {
      const files = localFiles();
      if (database === null) return files;
      // What the storage holds now, and what this tab could not store beside it.
      const stored = await withSiteLock(readStored);
      for (const [name, { contents }] of stored) files.set(name, contents);
      return files;
    }

    async function exportArchive() {
      const files = await filesToExport();
      if (files.size === 0) return null;
      const entries = {};
      for (const name of Array.from(files.keys()).sort()) entries[name] = files.get(name);
      return (await zipLibrary()).zipSync(entries, { level: 6 });
    }

    async function exportAll() {
      const archive = await exportArchive().catch(() => null);
      if (archive === null) {
        page.note(says.noFiles);
        return;
      }
      downloadBytes(exportName, archive, "application/zip");
    }

    const acceptedName = (name) => gameFiles.includes(name.toLowerCase());

    // The game files of a zip, by their names at its top; anything else is refused by name.
    function unpack(zip, bytes, taken, refused) {
      const entries = zip.unzipSync(bytes, {
        filter: (entry) => {
          // The packed size is bounded too: the unpacked one is only what the zip says.
          const ok =
            acceptedName(entry.name) &&
            entry.originalSize <= largestFile &&
            entry.size <= largestFile;
          if (!ok && !entry.name.endsWith("/")) refused.push(entry.name);
          return ok;
        },
      });
      for (const [name, contents] of Object.entries(entries)) {
        if (contents.length <= largestFile) taken.set(name.toLowerCase(), contents);
        else refused.push(name);
      }
    }

    async function filesOfUpload(files) {
      const taken = new Map();
      const refused = [];
      for (const file of files) {
        if (file.name.toLowerCase().endsWith(".zip") && file.size <= largestArchive) {
          try {
            unpack(await zipLibrary(), new Uint8Array(await file.arrayBuffer()), taken, refused);
          } catch {
            refused.push(file.name);
          }
        } else if (acceptedName(file.name) && file.size <= largestFile) {
          taken.set(file.name.toLowerCase(), new Uint8Array(await file.arrayBuffer()));
        } else {
          refused.push(file.name);
        }
      }
      return { taken, refused };
    }

    // Files an earlier copy of the game wrote (in the terminal or in a page), a zip of them
    // included, under their own names: the game reads them the next time it opens them.
    async function importFiles(files) {
      if (directory === null) {
        page.note(says.starting);
        return;
      }
      const { taken, refused } = await filesOfUpload(files);
      if (taken.size > 0) {
        await withSiteLock(async () => {
          for (const [name, contents] of taken) module.FS.writeFile(pathOf(name), contents);
          if (database !== null) await storeChanges(Array.from(taken), []);
        });
        page.changed();
      }
      let text = taken.size > 0 ? `Tuotu · uploaded: ${Array.from(taken.keys()).join(", ")}. ` : "";
      if (refused.length > 0) {
        text +=
          `Ei pelin tiedosto · not a game file: ${refused.join(", ")} ` +
          `(${gameFiles.join(", ")}, or a .zip of them · tai niistä tehty .zip).`;
      }
      page.note(text);
    }

    // ---- Before the page goes: what is handed to the storage is committed now.
    function finishStores() {
      for (const tx of openTransactions) {
        try {
          tx.commit();
        } catch {
          // already committing
        }
      }
    }

    function watchThePage() {
      document.addEventListener("visibilitychange", () => {
        if (document.visibilityState === "hidden") finishStores();
        else if (releaseLock === null) withSiteLock(readAgain);
      });
      window.addEventListener("pagehide", finishStores);
      if (typeof BroadcastChannel === "function") {
        channel = new BroadcastChannel(siteLock);
        channel.onmessage = () => withSiteLock(readAgain);
      }
      const exportButton = document.getElementById("export");
      if (exportButton !== null) exportButton.addEventListener("click", () => exportAll());
    }

    // The game's side, once at its start.
    async function mount(path) {
      directory = path;
      module.FS.mkdir(directory);
      // Without IndexedDB (turned off, or a browser that has none) the files live in the
      // page's memory until it is left; the game plays the same.
      if (typeof indexedDB !== "undefined" && indexedDB) {
        try {
          const handle = await openDatabase(directory);
          database = { handle, closed: false };
          watchClosing(handle);
          takeStored(await withSiteLock(readStored));
        } catch {
          database = null;
        }
      }
      watchThePage();
      if (database !== null && navigator.storage && navigator.storage.persisted) {
        navigator.storage.persisted().then((kept) => {
          if (kept) {
            persistenceAsked = true;
            showPersistence("granted");
          }
        }, () => {});
      }
      page.mounted(database !== null, directory);
      page.changed();
      return database !== null ? 1 : 0;
    }

    return { mount, lock, unlock, store, importFiles };
  }

  return { create, gameFiles, downloadBytes };
})();
