#include "console/terminal/windows/console_terminal.h"

#include <windows.h>

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "console/terminal/console_keys.h"
#include "console/terminal/screen_writer.h"
#include "console/terminal/windows/console_control.h"

#ifndef CREATE_WAITABLE_TIMER_HIGH_RESOLUTION
#define CREATE_WAITABLE_TIMER_HIGH_RESOLUTION 0x00000002
#endif

namespace tv {

namespace {

using Clock = std::chrono::steady_clock;

// The records read at a time; more are read at once when more are waiting.
constexpr DWORD kRecordsAtATime = 64;
constexpr DWORD kCursorSize = 25;  // percent of the cell, the console's usual

// What a crash gives back: the console's old buffer active again and its input's mode. A
// crash cannot go through the destructor.
HANDLE gCrashInput = nullptr;
HANDLE gCrashOldOutput = nullptr;
DWORD gCrashInputMode = 0;
LPTOP_LEVEL_EXCEPTION_FILTER gPreviousFilter = nullptr;

LONG WINAPI giveBackOnCrash(EXCEPTION_POINTERS* exception) {
  if (gCrashOldOutput != nullptr) SetConsoleActiveScreenBuffer(gCrashOldOutput);
  if (gCrashInput != nullptr) SetConsoleMode(gCrashInput, gCrashInputMode);
  return gPreviousFilter != nullptr ? gPreviousFilter(exception) : EXCEPTION_CONTINUE_SEARCH;
}

// Keys as records, not lines: no echo, no line editing, Ctrl+C a key rather than a signal
// (Ctrl+Break still comes through the control handler), the window's size changes told.
// The player's own choice of quick edit (selecting text with the mouse) is kept.
DWORD gameInputMode(DWORD oldMode) {
  return ENABLE_WINDOW_INPUT | ENABLE_EXTENDED_FLAGS | (oldMode & ENABLE_QUICK_EDIT_MODE);
}

// A high-resolution timer where Windows has one (10, since 1803): the default tick is
// 15.6 ms, and the form's pacing steps are of one.
HANDLE makePacingTimer() {
  HANDLE timer = CreateWaitableTimerExW(nullptr, nullptr, CREATE_WAITABLE_TIMER_HIGH_RESOLUTION,
                                        TIMER_ALL_ACCESS);
  return timer != nullptr ? timer : CreateWaitableTimerW(nullptr, TRUE, nullptr);
}

ConsoleKeyRecord keyRecordOf(const KEY_EVENT_RECORD& key) {
  return {key.wVirtualKeyCode, static_cast<char16_t>(key.uChar.UnicodeChar), key.bKeyDown != 0,
          key.wRepeatCount, key.dwControlKeyState};
}

CHAR_INFO charInfoOf(ConsoleCell cell) {
  CHAR_INFO info{};
  info.Char.UnicodeChar = static_cast<WCHAR>(cell.character);
  info.Attributes = cell.attributes;
  return info;
}

}  // namespace

ConsoleTerminal::ConsoleTerminal(std::string tooSmallNotice, bool cursorVisible)
    : tooSmallNotice_(std::move(tooSmallNotice)), cursorAlwaysVisible_(cursorVisible) {
  take();
}

ConsoleTerminal::~ConsoleTerminal() { giveBack(); }

bool ConsoleTerminal::ending() { return console_control::ending(); }

// ---- Taking the console and giving it back.

void ConsoleTerminal::take() {
  input_ = GetStdHandle(STD_INPUT_HANDLE);
  oldOutput_ = GetStdHandle(STD_OUTPUT_HANDLE);
  DWORD inputMode = 0;
  DWORD outputMode = 0;
  if (GetConsoleMode(input_, &inputMode) == 0 || GetConsoleMode(oldOutput_, &outputMode) == 0) {
    throw std::runtime_error("the game needs a console for its input and output");
  }
  oldInputMode_ = inputMode;
  output_ =
      CreateConsoleScreenBuffer(GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                nullptr, CONSOLE_TEXTMODE_BUFFER, nullptr);
  if (output_ == INVALID_HANDLE_VALUE) {
    output_ = nullptr;
    throw std::runtime_error("the console gave no screen buffer for the game");
  }
  timer_ = makePacingTimer();
  console_control::start();
  gCrashInput = input_;
  gCrashOldOutput = oldOutput_;
  gCrashInputMode = oldInputMode_;
  gPreviousFilter = SetUnhandledExceptionFilter(giveBackOnCrash);
  SetConsoleMode(input_, gameInputMode(oldInputMode_));
  SetConsoleActiveScreenBuffer(output_);
  taken_ = true;
  setCursorVisible(false);
  window_ = windowState();
}

// Keys typed and not read stay for whoever reads the console next, as on a tty.
void ConsoleTerminal::giveBack() {
  if (taken_) {
    taken_ = false;
    SetConsoleActiveScreenBuffer(oldOutput_);
    SetConsoleMode(input_, oldInputMode_);
    SetUnhandledExceptionFilter(gPreviousFilter);
    gCrashOldOutput = nullptr;
    gCrashInput = nullptr;
    console_control::stop();
  }
  if (output_ != nullptr) CloseHandle(output_);
  if (timer_ != nullptr) CloseHandle(timer_);
  output_ = nullptr;
  timer_ = nullptr;
  // A close waits for this: the game is kept (the flow did it on the way here).
  console_control::finished();
}

// ---- The window and the buffer.

ConsoleTerminal::WindowState ConsoleTerminal::windowState() const {
  CONSOLE_SCREEN_BUFFER_INFO info{};
  if (GetConsoleScreenBufferInfo(output_, &info) == 0) return window_;
  return {info.dwSize.Y, info.dwSize.X, info.srWindow.Bottom - info.srWindow.Top + 1,
          info.srWindow.Right - info.srWindow.Left + 1};
}

bool ConsoleTerminal::windowTooSmall() const {
  return window_.windowColumns < ScreenWriter::kMinColumns ||
         window_.windowRows < ScreenWriter::kMinRows;
}

// The buffer of the picture's size, the window as large as it where the screen has room: the
// window first made no larger than the buffer is to be, which the console requires. A console
// that keeps its own size (a terminal's tab) keeps it, and the picture is drawn into its top
// rows.
void ConsoleTerminal::fitBufferTo(int pictureRows) {
  fittedRows_ = pictureRows;
  const WindowState now = windowState();
  if (now.windowColumns > kColumns || now.windowRows > pictureRows) {
    SMALL_RECT smaller{0, 0, static_cast<SHORT>(std::min(now.windowColumns, kColumns) - 1),
                       static_cast<SHORT>(std::min(now.windowRows, pictureRows) - 1)};
    SetConsoleWindowInfo(output_, TRUE, &smaller);
  }
  SetConsoleScreenBufferSize(output_,
                             COORD{static_cast<SHORT>(kColumns), static_cast<SHORT>(pictureRows)});
  const COORD largest = GetLargestConsoleWindowSize(output_);
  SMALL_RECT whole{0, 0, static_cast<SHORT>(std::min<int>(kColumns, largest.X) - 1),
                   static_cast<SHORT>(std::min<int>(pictureRows, largest.Y) - 1)};
  if (largest.X > 0 && largest.Y > 0) SetConsoleWindowInfo(output_, TRUE, &whole);
  startAfresh();
}

// The whole buffer blank, light grey on black, and nothing of it known to be drawn.
void ConsoleTerminal::startAfresh() {
  window_ = windowState();
  const DWORD cells =
      static_cast<DWORD>(window_.bufferRows) * static_cast<DWORD>(window_.bufferColumns);
  DWORD written = 0;
  FillConsoleOutputCharacterW(output_, L' ', cells, COORD{0, 0}, &written);
  FillConsoleOutputAttribute(output_, 7, cells, COORD{0, 0}, &written);
  frame_.resize(window_.bufferRows);
}

// The player changed the window's size (or the buffer's): the last picture drawn afresh; a
// picture held behind keys is drawn whole when the game waits.
void ConsoleTerminal::followWindowSize() {
  sizeEventRead_ = false;
  if (windowState() == window_) return;
  startAfresh();
  if (drawnOnce_ && !held_.held()) drawPicture(held_.screen(), held_.cursor());
}

// ---- Drawing.

void ConsoleTerminal::show(const ScreenBuffer& screen, const CursorView& cursor,
                           const Focus& focus) {
  held_.hold(screen, cursor, focus);
  if (!keysWaiting()) drawHeldPicture();
}

void ConsoleTerminal::drawHeldPicture() {
  if (!held_.held()) return;
  held_.release();
  drawnOnce_ = true;
  drawPicture(held_.screen(), held_.cursor());
}

void ConsoleTerminal::drawPicture(const ScreenBuffer& screen, const CursorView& cursor) {
  if (screen.rows != fittedRows_) fitBufferTo(screen.rows);
  if (windowTooSmall()) {
    writeRows(frame_.drawNotice(tooSmallNotice_, window_.windowColumns));
    const SMALL_RECT top{0, 0, static_cast<SHORT>(window_.windowColumns - 1),
                         static_cast<SHORT>(window_.windowRows - 1)};
    SetConsoleWindowInfo(output_, TRUE, &top);
    setCursorVisible(false);
    return;
  }
  writeRows(frame_.draw(screen, cursor.row));
  placeCursor(cursor);
}

void ConsoleTerminal::writeRows(const std::vector<RowRun>& runs) {
  std::vector<CHAR_INFO> cells;
  for (const RowRun& run : runs) {
    cells.clear();
    for (int row = run.first; row < run.first + run.count; ++row) {
      const ConsoleCell* cell = frame_.row(row);
      for (int column = 0; column < kColumns; ++column) cells.push_back(charInfoOf(cell[column]));
    }
    SMALL_RECT region{0, static_cast<SHORT>(run.first), static_cast<SHORT>(kColumns - 1),
                      static_cast<SHORT>(run.first + run.count - 1)};
    WriteConsoleOutputW(output_, cells.data(),
                        COORD{static_cast<SHORT>(kColumns), static_cast<SHORT>(run.count)},
                        COORD{0, 0}, &region);
  }
}

// Shown or hidden, the cursor stands at the focus, where screen readers and braille displays
// look for what the player attends to; the console scrolls its window to it.
void ConsoleTerminal::placeCursor(const CursorView& cursor) {
  const int row = frame_.bufferRowOf(cursor.row);
  const bool inView = row >= 0 && row < frame_.rows();
  if (inView) {
    SetConsoleCursorPosition(output_,
                             COORD{static_cast<SHORT>(cursor.column - 1), static_cast<SHORT>(row)});
  }
  setCursorVisible(inView && (cursor.visible || cursorAlwaysVisible_));
}

void ConsoleTerminal::setCursorVisible(bool visible) {
  const int wanted = visible ? 1 : 0;
  if (wanted == cursorVisibility_) return;
  const CONSOLE_CURSOR_INFO info{kCursorSize, visible ? TRUE : FALSE};
  SetConsoleCursorInfo(output_, &info);
  cursorVisibility_ = wanted;
}

// ---- Keys.

KeyEvent ConsoleTerminal::readKey(bool wait) {
  for (;;) {
    if (ending()) throw TerminalHungUp{};
    // A change of the buffer's size read with the keys is followed before they are taken.
    if (sizeEventRead_) followWindowSize();
    if (const auto key = takeKey()) return *key;
    if (held_.held() && recordsWaiting()) {
      readWaitingRecords();
      continue;
    }
    // Nothing is waiting: the picture is shown before the game waits or hears "no key".
    drawHeldPicture();
    // The window is looked at before each wait rather than before each key, so that a key's
    // picture is not behind one more round trip to the console: a window made smaller
    // within its buffer sends no record.
    followWindowSize();
    if (waitForRecords(wait)) {
      readWaitingRecords();
    } else if (!wait) {
      const auto key = takeKey();  // a break may have woken the look
      return key ? *key : KeyEvent{};
    }
  }
}

std::optional<KeyEvent> ConsoleTerminal::takeKey() {
  takeBreaks();
  while (!keys_.empty()) {
    const KeyEvent key = keys_.front();
    keys_.pop_front();
    if (const auto seen = keyForWindow(key, windowTooSmall())) return seen;
  }
  return std::nullopt;
}

void ConsoleTerminal::takeBreaks() {
  for (int breaks = console_control::takeBreaks(); breaks > 0; --breaks) {
    keys_.push_back({KeyKind::Break, 0});
  }
}

bool ConsoleTerminal::keysWaiting() {
  takeBreaks();
  if (keys_.empty() && recordsWaiting()) readWaitingRecords();
  return !keys_.empty();
}

// The input handle is signalled while records wait. A look at it stays with the system's
// own waits, where counting the records asks the console itself (under wine a round trip
// to its console process, some 0.4 ms before every key's picture).
bool ConsoleTerminal::recordsWaiting() { return WaitForSingleObject(input_, 0) == WAIT_OBJECT_0; }

// Every record waiting, without waiting for more: keys queued, the rest (a change of the
// buffer's size, focus, menus) only wakes the game, which looks at the window's size itself.
// Called once records are known to wait. A read takes all that wait, up to its length, so
// the console is asked again only after a full one: every call is a round trip to the
// console, which under wine costs about as much as drawing the key's change.
void ConsoleTerminal::readWaitingRecords() {
  INPUT_RECORD records[kRecordsAtATime];
  for (bool more = true; more;) {
    DWORD got = 0;
    if (ReadConsoleInputW(input_, records, kRecordsAtATime, &got) == 0 || got == 0) return;
    for (DWORD i = 0; i < got; ++i) {
      if (records[i].EventType == WINDOW_BUFFER_SIZE_EVENT) sizeEventRead_ = true;
      if (records[i].EventType != KEY_EVENT) continue;
      recordKeys_.clear();
      appendConsoleKeys(keyRecordOf(records[i].Event.KeyEvent), recordKeys_);
      keys_.insert(keys_.end(), recordKeys_.begin(), recordKeys_.end());
    }
    more = got == kRecordsAtATime && recordsWaiting();
  }
}

// Sleeps until a record or a control event comes (with `forever` false, only looks): the
// waiting game uses no CPU. A console that can no longer be waited on has gone away: a
// hang-up.
bool ConsoleTerminal::waitForRecords(bool forever) {
  const HANDLE handles[2] = {input_, console_control::wakeEvent()};
  const DWORD woken = WaitForMultipleObjects(2, handles, FALSE, forever ? INFINITE : 0);
  if (woken == WAIT_FAILED) throw TerminalHungUp{};
  return woken == WAIT_OBJECT_0;
}

void ConsoleTerminal::discardTypeahead() {
  FlushConsoleInputBuffer(input_);
  console_control::takeBreaks();
  keys_.clear();
}

// ---- Pacing: a pause on the timer, cut short by a closing console; keys typed meanwhile
// are kept for the next wait, a window changed meanwhile is drawn at once.

void ConsoleTerminal::sleep(std::chrono::microseconds duration) {
  drawHeldPicture();
  const Clock::time_point deadline = Clock::now() + duration;
  for (;;) {
    if (ending()) return;
    followWindowSize();
    const auto left = deadline - Clock::now();
    if (left.count() <= 0) return;
    const HANDLE handles[3] = {console_control::wakeEvent(), input_, timer_};
    const bool timed = armTimer(std::chrono::duration_cast<std::chrono::nanoseconds>(left));
    const auto ms = std::chrono::ceil<std::chrono::milliseconds>(left).count();
    const DWORD woken = WaitForMultipleObjects(timed ? 3 : 2, handles, FALSE,
                                               timed ? INFINITE : static_cast<DWORD>(ms));
    // The timer (or the timeout) goes round once more: a wait may end a little early.
    if (woken == WAIT_OBJECT_0 + 1) readWaitingRecords();
    if (woken == WAIT_FAILED) return;
  }
}

// The timer set to go off once, `left` from now; false where there is none to set.
bool ConsoleTerminal::armTimer(std::chrono::nanoseconds left) {
  if (timer_ == nullptr) return false;
  LARGE_INTEGER due{};
  due.QuadPart = -std::max<LONGLONG>(left.count() / 100, 1);  // relative, in 100 ns
  return SetWaitableTimer(timer_, &due, 0, nullptr, nullptr, FALSE) != 0;
}

}  // namespace tv
