// The raw echo of a Windows console, the counterpart of `stty raw; cat` for the bench's
// measurement of the Windows build under wine: each key's character read as a key record
// and written back as one cell through the console's cell API, the way the game draws. Wine's
// console stands between it and the terminal as it stands before the game, so the game's time
// over this one's is the game's own share.

#include <windows.h>

namespace {
constexpr WORD kLightGrey = FOREGROUND_RED | FOREGROUND_GREEN | FOREGROUND_BLUE;
}  // namespace

int main() {
  const HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
  const HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
  SetConsoleMode(input, 0);
  CHAR_INFO cells[5]{};
  for (int i = 0; i < 5; ++i) {
    cells[i].Char.UnicodeChar = L"ready"[i];
    cells[i].Attributes = kLightGrey;
  }
  SMALL_RECT row{0, 0, 4, 0};  // one write, so wine's console writes the word whole
  WriteConsoleOutputW(output, cells, COORD{5, 1}, COORD{0, 0}, &row);
  SHORT column = 0;
  for (;;) {
    INPUT_RECORD record{};
    DWORD read = 0;
    if (ReadConsoleInputW(input, &record, 1, &read) == 0 || read == 0) return 1;
    if (record.EventType != KEY_EVENT || record.Event.KeyEvent.bKeyDown == 0) continue;
    const wchar_t ch = record.Event.KeyEvent.uChar.UnicodeChar;
    if (ch == 0) continue;
    if (ch == 3) return 0;  // Ctrl+C
    CHAR_INFO cell{};
    cell.Char.UnicodeChar = ch;
    cell.Attributes = kLightGrey;
    SMALL_RECT where{column, 10, column, 10};
    WriteConsoleOutputW(output, &cell, COORD{1, 1}, COORD{0, 0}, &where);
    column = static_cast<SHORT>((column + 1) % 80);
  }
}
