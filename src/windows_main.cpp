// Wiring only, for the Windows console: the start (app/startup.h) from the wide command line
// as UTF-8, then the console terminal, the console, the game; then the screens run. The
// terminal lives inside the try block so that the console is given back before any error is
// printed. Its text is written to the console as UTF-16, so that it reads the same whatever
// the console's code page.
//
// Built with -municode: the C runtime splits the wide command line into wmain's arguments.
// CommandLineToArgvW would do the same from shell32, which brings user32 with it, and a
// console program with user32 loaded is no longer told of a logoff or a shutdown.

#include <windows.h>

#include <exception>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "app/startup.h"
#include "console/files/directory_lock.h"
#include "console/platform/windows_text.h"
#include "console/terminal/windows/console_terminal.h"
#include "game/window_notice.h"

namespace {

// How Windows ends a console program that its console's close ended.
constexpr int kEndedByItsConsole = static_cast<int>(0xC000013AU);

bool isConsole(HANDLE handle) {
  DWORD mode = 0;
  return GetConsoleMode(handle, &mode) != 0;
}

// To the console as UTF-16; to a file or a pipe as UTF-8 with Windows' line ends.
void writeText(DWORD which, std::string_view utf8) {
  if (utf8.empty()) return;
  const HANDLE handle = GetStdHandle(which);
  DWORD written = 0;
  if (isConsole(handle)) {
    const std::wstring wide = tv::platform::wideOf(utf8);
    WriteConsoleW(handle, wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr);
    return;
  }
  std::string bytes;
  for (const char c : utf8) {
    if (c == '\n') bytes += '\r';
    bytes += c;
  }
  WriteFile(handle, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
}

int fail(const std::string& message) {
  writeText(STD_ERROR_HANDLE, tv::failureLine(message));
  return 1;
}

void runGame(const tv::StartToPlay& start) {
  // A write waiting for another copy's lock gives up when the console is closing, as every
  // other wait does.
  tv::setLockWaitCut([] { return tv::ConsoleTerminal::ending(); });
  tv::ConsoleTerminal terminal{std::string(tv::kTooSmallNotice), start.cursorVisible};
  tv::playGame(terminal, start.directories);
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) args.push_back(tv::platform::utf8OfWide(argv[i]));
  const auto start = tv::startFromArguments(args, TORVENKAS_VERSION);
  if (const auto* end = std::get_if<tv::StartToEnd>(&start)) {
    writeText(STD_OUTPUT_HANDLE, end->out);
    writeText(STD_ERROR_HANDLE, end->err);
    return end->status;
  }
  if (!isConsole(GetStdHandle(STD_INPUT_HANDLE)) || !isConsole(GetStdHandle(STD_OUTPUT_HANDLE))) {
    return fail("the game needs a console for its input and output");
  }
  try {
    runGame(std::get<tv::StartToPlay>(start));
  } catch (const std::exception& error) {
    return fail(error.what());
  } catch (...) {
    return fail("unexpected error");
  }
  return tv::ConsoleTerminal::ending() ? kEndedByItsConsole : 0;
}
