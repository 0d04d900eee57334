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
EM_JS(int, tv_page_has_typed, (), { return Module.torvenkasPage.hasTyped() ? 1 : 0; });
// At most one key event's bytes; *whole is 1 when they end it.
EM_JS(int, tv_page_take_typed, (char* buffer, int capacity, int* whole), {
  const batch = Module.torvenkasPage.takeTyped(capacity);
  HEAPU8.set(batch.bytes, buffer);
  HEAP32[whole >> 2] = batch.whole ? 1 : 0;
  return batch.bytes.length;
});
// Resolves with 1 as soon as bytes are typed or the game is to be kept, or with 0 after
// timeoutMs (never, when -1).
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

WebTerminal::WebTerminal(std::string tooSmallNotice)
    : policy_(*this, xtermDescription(true), std::move(tooSmallNotice), {rows_, kColumns}) {
  tv_page_set_rows(rows_);
  writeBytes(takeScreenBytes(xtermDescription(true)));
}

void WebTerminal::writeBytes(std::string_view bytes) {
  if (!bytes.empty()) tv_page_write(bytes.data(), static_cast<int>(bytes.size()));
}

std::optional<WindowSize> WebTerminal::fitWindowTo(int pictureRows) {
  if (pictureRows == rows_) return std::nullopt;
  rows_ = pictureRows;
  tv_page_set_rows(rows_);
  return WindowSize{rows_, kColumns};
}

void WebTerminal::pictureShown(const Focus& focus) {
  tv_page_focus(utf8FromCp437(focus.heading).c_str(), utf8FromCp437(focus.words).c_str(),
                utf8FromCp437(focus.typed).c_str(), focus.newScreen ? 1 : 0);
}

// ---- Keys.

void WebTerminal::atKeyWait() {
  if (tv_page_take_keep_request() != 0 && keepGame_) keepGame_();
}

bool WebTerminal::bytesWaiting() { return tv_page_has_typed() != 0; }

// Bytes already typed are taken without going through the event loop.
bool WebTerminal::waitForBytes(Deadline deadline) {
  if (bytesWaiting()) return true;
  const int timeoutMs = deadline ? millisecondsUntil(*deadline) : -1;
  return timeoutMs != 0 && tv_page_wait_typed(timeoutMs) != 0;
}

// xterm.js hands over each key event's bytes at once: what one leaves pending is already
// all of it (a lone Esc is Esc, Esc and a byte in one event Alt+key).
TerminalIo::Typed WebTerminal::readBytes(std::span<char> buffer) {
  int whole = 0;
  const int got = tv_page_take_typed(buffer.data(), static_cast<int>(buffer.size()), &whole);
  return {static_cast<std::size_t>(std::max(got, 0)), whole != 0};
}

void WebTerminal::discardBytes() {
  char bytes[1024];
  int whole = 0;
  while (tv_page_take_typed(bytes, static_cast<int>(sizeof bytes), &whole) > 0) {
  }
}

// The browser sleeps at least a millisecond at a time; the form's steps are whole ones. A
// pause of nothing still lets the page's events run.
bool WebTerminal::pauseUntil(Clock::time_point deadline) {
  const auto ms = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
  emscripten_sleep(static_cast<unsigned int>(std::max<long long>(ms, 0)));
  return true;
}

void WebTerminal::announce(PageState state) { tv_page_announce(static_cast<int>(state)); }

}  // namespace tv
