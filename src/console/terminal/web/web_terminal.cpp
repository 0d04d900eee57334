#include "console/terminal/web/web_terminal.h"

#include <emscripten.h>

#include <algorithm>
#include <utility>

#include "console/terminal/terminal_description.h"

// The page's side (web/page.js) is reached through Module.torvenkasPage. Bytes cross as
// copies: the page may keep what it is given after the call returns.

// clang-format off
EM_JS(void, tv_page_write, (const char* data, int size), {
  Module.torvenkasPage.write(HEAPU8.slice(data, data + size));
});
EM_JS(void, tv_page_set_rows, (int rows), { Module.torvenkasPage.setRows(rows); });
EM_JS(int, tv_page_take_typed, (char* buffer, int capacity), {
  const bytes = Module.torvenkasPage.takeTyped(capacity);
  HEAPU8.set(bytes, buffer);
  return bytes.length;
});
// Resolves with 1 as soon as bytes are typed, or with 0 after timeoutMs (never, when -1).
EM_ASYNC_JS(int, tv_page_wait_typed, (int timeoutMs), {
  return await Module.torvenkasPage.waitTyped(timeoutMs);
});
EM_JS(int, tv_page_take_keep_request, (), { return Module.torvenkasPage.takeKeepRequest(); });
EM_JS(void, tv_page_files_changed, (const char* directory), {
  Module.torvenkasPage.filesChanged(UTF8ToString(directory));
});
EM_JS(void, tv_page_announce, (int state), { Module.torvenkasPage.announce(state); });
EM_ASYNC_JS(int, tv_page_mount_files, (const char* directory), {
  return await Module.torvenkasPage.mountFiles(UTF8ToString(directory));
});
// clang-format on

namespace tv {

namespace {

void writeToPage(const std::string& bytes) {
  if (!bytes.empty()) tv_page_write(bytes.data(), static_cast<int>(bytes.size()));
}

}  // namespace

WebTerminal::WebTerminal(std::string tooSmallNotice)
    : writer_(xtermDescription(true), std::move(tooSmallNotice), 25, kColumns),
      keys_(xtermDescription(true).keys) {
  tv_page_set_rows(writer_.rows());
  writeToPage(takeScreenBytes(writer_.description()));
}

// The page's screen takes the picture's rows (25 or 50), then shows only what changed. While
// keys are already typed the picture waits: the keys' result is drawn once.
void WebTerminal::show(const ScreenBuffer& screen, const CursorView& cursor) {
  picture_ = screen;
  cursor_ = cursor;
  pictureHeld_ = true;
  takeTypedBytes();
  if (!keys_.hasKey()) drawHeldPicture();
}

void WebTerminal::drawHeldPicture() {
  if (!pictureHeld_) return;
  pictureHeld_ = false;
  std::string bytes;
  if (picture_.rows != writer_.rows()) {
    tv_page_set_rows(picture_.rows);
    bytes = writer_.resize(picture_.rows, kColumns);
  }
  bytes += writer_.draw(picture_, cursor_);
  writeToPage(bytes);
}

KeyEvent WebTerminal::readKey(bool wait) {
  for (;;) {
    if (tv_page_take_keep_request() != 0 && keepGame_) keepGame_();
    takeTypedBytes();
    if (const auto key = keys_.take()) return *key;
    // Nothing is waiting: the game shows its picture before it waits or answers "no key".
    drawHeldPicture();
    const int timeout = keys_.waitMs();
    if (!wait && timeout < 0) return {};
    if (tv_page_wait_typed(timeout) == 0 && keys_.pending()) keys_.timeOut();
  }
}

void WebTerminal::takeTypedBytes() {
  char bytes[1024];
  for (;;) {
    const int got = tv_page_take_typed(bytes, static_cast<int>(sizeof bytes));
    if (got <= 0) return;
    keys_.feed(std::string_view(bytes, static_cast<std::size_t>(got)));
  }
}

void WebTerminal::discardTypeahead() {
  char bytes[1024];
  while (tv_page_take_typed(bytes, static_cast<int>(sizeof bytes)) > 0) {
  }
  keys_.clear();
}

// The browser sleeps at least a millisecond at a time; the form's steps are whole ones.
void WebTerminal::sleep(std::chrono::microseconds duration) {
  drawHeldPicture();
  const auto ms = std::chrono::ceil<std::chrono::milliseconds>(duration).count();
  emscripten_sleep(static_cast<unsigned int>(std::max<long long>(ms, 0)));
}

void WebTerminal::announce(PageState state) { tv_page_announce(static_cast<int>(state)); }

bool mountBrowserFiles(const std::filesystem::path& directory) {
  return tv_page_mount_files(directory.c_str()) != 0;
}

void storeBrowserFiles(const std::filesystem::path& directory) {
  tv_page_files_changed(directory.c_str());
}

}  // namespace tv
