#include "console/terminal/web/web_files.h"

#include <emscripten.h>

#include "console/files/directory_lock.h"
#include "console/files/text_file.h"

// The page's side (web/storage.js) is reached through Module.torvenkasStorage. The waits
// (the lock being granted, the storage answering) are the page's event loop (Asyncify).

// clang-format off
EM_ASYNC_JS(int, tv_storage_mount, (const char* directory), {
  return await Module.torvenkasStorage.mount(UTF8ToString(directory));
});
// Resolves with 1 once the site's lock is had and the directory read again, with 0 when
// another tab kept it past waitMs.
EM_ASYNC_JS(int, tv_storage_lock, (int waitMs), {
  return await Module.torvenkasStorage.lock(waitMs);
});
EM_JS(void, tv_storage_unlock, (), { Module.torvenkasStorage.unlock(); });
// Resolves once the files the commit changed are in the browser's storage.
EM_ASYNC_JS(void, tv_storage_store, (), { await Module.torvenkasStorage.store(); });
// clang-format on

namespace tv {

namespace {

bool takeSiteLock(const std::filesystem::path&, std::chrono::milliseconds wait) {
  return tv_storage_lock(static_cast<int>(wait.count())) != 0;
}

void releaseSiteLock() { tv_storage_unlock(); }

void storeCommittedFiles(const std::filesystem::path&) { tv_storage_store(); }

}  // namespace

bool mountBrowserFiles(const std::filesystem::path& directory) {
  const bool kept = tv_storage_mount(directory.c_str()) != 0;
  shareDirectoryLocks({.take = takeSiteLock, .release = releaseSiteLock});
  return kept;
}

GameFiles browserFiles(const std::filesystem::path& directory) {
  GameFiles files(directory);
  files.observeCommits(storeCommittedFiles);
  return files;
}

}  // namespace tv
