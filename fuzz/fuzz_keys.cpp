// Any bytes as keys typed into the whole game from the title screen: 0xE0 and the byte after
// it are an extended key, 0x03 is Ctrl+C, every other byte an ordinary key. A coverage-guided
// companion of the monkey soak: between screens and at the end every stored number is
// finite and the menu choice, promotion stage and slowdown are as they may be.

#include <filesystem>
#include <string>
#include <system_error>

#include "app/flow.h"
#include "console/scripted_terminal.h"
#include "soak/invariants.h"
#include "support.h"

using namespace tv;

namespace {

constexpr std::uint8_t kExtendedPrefix = 0xE0;
constexpr std::uint8_t kCtrlC = 0x03;

void addKeys(ScriptedTerminal& terminal, const std::uint8_t* data, std::size_t size) {
  for (std::size_t i = 0; i < size; ++i) {
    if (data[i] == kExtendedPrefix && i + 1 < size) {
      terminal.add(KeyEvent{KeyKind::Extended, data[++i]});
    } else if (data[i] == kCtrlC) {
      terminal.add(KeyEvent{KeyKind::Break, 0});
    } else {
      terminal.add(KeyEvent{KeyKind::Char, data[i]});
    }
  }
}

void requireSound(const GameState& state) {
  const auto broken = soak::brokenInvariants(state);
  fuzz::require(broken.empty(), broken.empty() ? "" : broken.front().c_str());
}

// Each input starts from an empty directory, as a first run of the game does.
void emptyTheFiles() {
  std::error_code ignored;
  for (const auto& entry : std::filesystem::directory_iterator(fuzz::filesDirectory())) {
    std::filesystem::remove_all(entry.path(), ignored);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  emptyTheFiles();
  ScriptedTerminal terminal;
  addKeys(terminal, data, size);
  Console console(terminal);
  Game game(console);
  game.files = fuzz::filesDirectory();
  game.secondsSinceMidnight = [] { return 4321; };
  try {
    for (Screen next = Screen::Title; next != Screen::Exit; next = show(next, game)) {
      requireSound(game.state);
    }
  } catch (const ScriptEnded&) {
  } catch (const ProgramEnded&) {
  }
  requireSound(game.state);
  return 0;
}
