#pragma once
// The game's files in the page: a directory in the page's memory, each file also kept in
// the browser's storage (IndexedDB) for the site, which every tab of the site shares. Each
// file the game commits is written there on its own, and a removed one deleted on its own,
// so a tab never puts back or removes what another tab stored. The writes take turns across
// the tabs through the site's lock (the Web Locks API), held from the file layer's directory
// lock to its release; when it is had, the directory is read again from the storage, so a
// save or a record decided under it sees what the other tabs stored. The page's side is
// web/storage.js.

#include <chrono>
#include <filesystem>

#include "console/files/game_files.h"

namespace tv {

// Makes `directory` and fills it from the browser's storage, and joins the file layer's
// lock to the site's; false when the browser keeps no storage for the page (the files then
// last until the page is left).
bool mountBrowserFiles(const std::filesystem::path& directory);

// The game's files in the mounted directory (the saves and the record), every commit of
// them written through to the browser's storage.
GameFiles browserFiles(const std::filesystem::path& directory);

}  // namespace tv
