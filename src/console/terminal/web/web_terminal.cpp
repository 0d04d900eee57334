#include "console/terminal/web/web_terminal.h"

#include <emscripten.h>

#include <algorithm>
#include <utility>

#include "console/terminal/terminal_description.h"
#include "console/text/cp437.h"

// The page's side (web/page.js) is reached through Module.torvenkasPage. Bytes cross as
// copies: the page may keep what it is given after the call returns.

// clang-format off
EM_JS(void, tv_page_write, (const char* data, int size), {
  Module.torvenkasPage.write(HEAPU8.slice(data, data + size));
});
EM_JS(void, tv_page_set_rows, (int rows), { Module.torvenkasPage.setRows(rows); });
// At most one key event's bytes; *whole is 1 when they end it.
EM_JS(int, tv_page_take_typed, (char* buffer, int capacity, int* whole), {
  const batch = Module.torvenkasPage.takeTyped(capacity);
  HEAPU8.set(batch.bytes, buffer);
  HEAP32[whole >> 2] = batch.whole ? 1 : 0;
  return batch.bytes.length;
});
// Resolves with 1 as soon as bytes are typed, or with 0 after timeoutMs (never, when -1).
EM_ASYNC_JS(int, tv_page_wait_typed, (int timeoutMs), {
  return await Module.torvenkasPage.waitTyped(timeoutMs);
});
EM_JS(int, tv_page_take_keep_request, (), { return Module.torvenkasPage.takeKeepRequest(); });
EM_JS(void, tv_page_announce, (int state), { Module.torvenkasPage.announce(state); });
EM_JS(void, tv_page_focus,
      (const char* heading, const char* words, const char* typed, int newScreen), {
  Module.torvenkasPage.focus(UTF8ToString(heading), UTF8ToString(words), UTF8ToString(typed),
                             newScreen);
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
void WebTerminal::show(const ScreenBuffer& screen, const CursorView& cursor, const Focus& focus) {
  // A new screen held behind typed keys still has its heading read out.
  const bool held = pictureHeld_;
  std::string heading = held && focus.heading.empty() ? focus_.heading : focus.heading;
  const bool newScreen = focus.newScreen || (held && focus_.newScreen);
  picture_ = screen;
  cursor_ = cursor;
  focus_ = focus;
  focus_.heading = std::move(heading);
  focus_.newScreen = newScreen;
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
  tv_page_focus(utf8FromCp437(focus_.heading).c_str(), utf8FromCp437(focus_.words).c_str(),
                utf8FromCp437(focus_.typed).c_str(), focus_.newScreen ? 1 : 0);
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

// xterm.js hands over each key event's bytes at once: what one leaves pending is already
// all of it (a lone Esc is Esc, Esc and a byte in one event Alt+key), so no wait is needed.
void WebTerminal::takeTypedBytes() {
  char bytes[1024];
  for (;;) {
    int whole = 0;
    const int got = tv_page_take_typed(bytes, static_cast<int>(sizeof bytes), &whole);
    if (got <= 0) return;
    keys_.feed(std::string_view(bytes, static_cast<std::size_t>(got)));
    if (whole != 0) keys_.timeOut();
  }
}

void WebTerminal::discardTypeahead() {
  char bytes[1024];
  int whole = 0;
  while (tv_page_take_typed(bytes, static_cast<int>(sizeof bytes), &whole) > 0) {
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

}  // namespace tv
