#include "soak/soak.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <filesystem>
#include <random>
#include <stdexcept>
#include <system_error>
#include <utility>
#include <variant>

#include "app/flow.h"
#include "app/hang_up.h"
#include "app/screen_table.h"
#include "console/console.h"
#include "console/text/cp437.h"
#include "records/interrupted_game.h"
#include "records/save_slots.h"
#include "soak/invariants.h"
#include "soak/monkey_terminal.h"
#include "support/fresh_directory.h"

namespace tv::soak {

namespace {

constexpr std::size_t kKeysShown = 300;
// One wait for a key in this many ends in a hang-up.
constexpr int kHangUpOdds = 400;

bool nearly(float read, float kept) {
  return std::fabs(double(read) - double(kept)) <= 1e-6 * std::fabs(double(kept));
}

std::string nameOf(Screen screen) {
  if (const ScreenEntry* entry = screenEntry(screen)) return std::string(entry->name);
  return "screen " + std::to_string(static_cast<int>(screen));
}

std::size_t stackDepth(const char* base) {
  const auto* here = static_cast<const char*>(__builtin_frame_address(0));
  return base > here ? static_cast<std::size_t>(base - here) : 0;
}

std::string pictureOf(const ScreenBuffer& screen) {
  std::string picture;
  for (int row = 1; row <= screen.rows; ++row) {
    std::string cp437;
    for (int column = 1; column <= kColumns; ++column) {
      cp437 += static_cast<char>(screen.at(row, column).ch);
    }
    while (!cp437.empty() && cp437.back() == ' ') cp437.pop_back();
    if (!cp437.empty()) picture += "  " + std::to_string(row) + ": " + utf8FromCp437(cp437) + "\n";
  }
  return picture;
}

std::string keysBefore(const std::vector<KeyEvent>& keys) {
  const std::size_t first = keys.size() > kKeysShown ? keys.size() - kKeysShown : 0;
  std::string text;
  for (std::size_t i = first; i < keys.size(); ++i) text += keyName(keys[i]);
  return text;
}

// The game's files live in a directory of the soak's own, removed when it ends.
class FilesDirectory {
 public:
  FilesDirectory() : path_(testing::freshDirectory("torvenkas-soak")) {}
  ~FilesDirectory() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  FilesDirectory(const FilesDirectory&) = delete;
  FilesDirectory& operator=(const FilesDirectory&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// Two saves at the end of a game, put in the slots whenever the program starts, so that a
// load leads on to the promotion and the completion: one with money past 25 000 000 latia
// (the next report completes the game), one whose count of big-profit books is due for the
// highest rank (the next report promotes; the one after it completes). Both owe nothing and
// own the best press.
void prepareSaves(const std::filesystem::path& files) {
  GameState state = startupState();
  state.debt = 0;
  state.year = 1950;
  state.authorFame = 25;
  state.pressBookCapacity = 100000;
  state.pressPageCapacity = 570;
  state.pressPictureCapacity = 580;
  state.money = 40000000;
  saveGame(state, files, 1, "Rikas");
  state.money = 5000000;
  state.promotionStage = 2;
  state.bigProfitCount = 14;
  saveGame(state, files, 2, "Huipulla");
}

// Runs of the program one after another, each from the title screen until it ends, with the
// checks before every read, until the keys are used up or a check fails.
class Soak {
 public:
  explicit Soak(const SoakOptions& options)
      : options_(options),
        stream_(options.seed),
        terminal_(keys_, stream_, options.keys, [this](const ReadContext& read) { check(read); }) {}

  SoakResult run() {
    stackBase_ = static_cast<const char*>(__builtin_frame_address(0));
    running = this;
    while (runProgram()) {
    }
    running = nullptr;
    result_.keysTyped = terminal_.keysTyped();
    return result_;
  }

  std::string report(const std::string& what) const {
    const std::string seed = std::to_string(options_.seed);
    const std::string key = std::to_string(terminal_.keysTyped());
    const auto& keys = terminal_.keysSinceStart();
    return "soak failed: seed " + seed + ", key " + key + ", on " + nameOf(screen_) + ": " + what +
           "\nthe screen:\n" + (console_ ? pictureOf(console_->screen()) : "") +
           "keys since the program started (" + std::to_string(keys.size()) +
           ", at most the last " + std::to_string(kKeysShown) + " shown):\n" + keysBefore(keys) +
           "\nagain: make soak (or sanitize-soak) SEED=" + seed + " KEYS=" + key + "\n";
  }

  static inline const Soak* running = nullptr;

 private:
  bool runProgram() {
    ++result_.programRuns;
    terminal_.startProgram();
    prepareSaves(files_.path());
    Console console(terminal_);
    Game game(console);
    game.files = files_.path();
    game.secondsSinceMidnight = [this] { return static_cast<int>(stream_.below(86400)); };
    console_ = &console;
    game_ = &game;
    const bool goOn = playUntilTheProgramEnds(game);
    console_ = nullptr;
    game_ = nullptr;
    return goOn;
  }

  bool playUntilTheProgramEnds(Game& game) {
    try {
      game.screen = openingScreen(game);
      checkInterruptedGame(game.screen);
      for (; game.screen != Screen::Exit; game.screen = show(game.screen, game)) {
        enter(game.screen);
      }
      return true;
    } catch (const TerminalHungUp&) {
      hungUpAt_ = game.screen;
      keptGame_ = keepRunningGame(game);
      keptState_ = game.state;
      return true;
    } catch (const ProgramEnded&) {
      return true;
    } catch (const KeysUsedUp&) {
      result_.passed = true;
    } catch (const SoakFailure& failure) {
      result_.failure = report(failure.what);
    } catch (const std::exception& error) {
      result_.failure = report(std::string("the game threw: ") + error.what());
    }
    return false;
  }

  // After a hang-up the program starts again on the interrupted game's question, and the
  // game kept can be read back; where no company ran, none is there.
  void checkInterruptedGame(Screen opening) {
    const bool kept = std::exchange(keptGame_, false);
    const Screen hungUpAt = std::exchange(hungUpAt_, Screen::Exit);
    if (!kept) {
      if (opening == Screen::InterruptedGame && hungUpAt != Screen::Exit) {
        throw SoakFailure{"an interrupted game is offered after a hang-up on " + nameOf(hungUpAt) +
                          ", where no company ran"};
      }
      return;
    }
    if (opening != Screen::InterruptedGame) {
      throw SoakFailure{"no interrupted game after a hang-up on " + nameOf(hungUpAt)};
    }
    const auto read = readInterruptedGame(files_.path());
    const InterruptedGame* game = std::get_if<InterruptedGame>(&read);
    if (game == nullptr) {
      throw SoakFailure{"the game kept on " + nameOf(hungUpAt) + " cannot be read: " +
                        std::string(fileErrorMessage(std::get<FileError>(read)))};
    }
    // A save keeps a number to the digits its text format writes; the report's key would
    // have paid a promotion's prize, so its money may be more.
    const SaveRecord& record = game->record;
    const bool moneyKept =
        nearly(record.money, keptState_.money) || hungUpAt == Screen::PrintedBookReport;
    if (hungUpAt != Screen::InterruptedGame &&
        (record.year != keptState_.year || !nearly(record.debt, keptState_.debt) || !moneyKept)) {
      throw SoakFailure{"the game kept on " + nameOf(hungUpAt) + " is not the game that ran"};
    }
  }

  // Now and then the terminal hangs up as the game waits for a key.
  void hangUpNow() {
    if (std::uniform_int_distribution<int>(1, kHangUpOdds)(hangUps_) == 1) throw TerminalHungUp{};
  }

  void enter(Screen screen) {
    screen_ = screen;
    stream_.enterScreen(screen);
    readsOnScreen_ = 0;
    ++result_.screenVisits[nameOf(screen)];
    const auto broken = brokenInvariants(game_->state);
    if (!broken.empty()) throw SoakFailure{"entering " + nameOf(screen) + ": " + broken.front()};
  }

  void check(const ReadContext& read) {
    const std::size_t depth = stackDepth(stackBase_);
    result_.deepestStack = std::max(result_.deepestStack, depth);
    if (depth > options_.stackBudget) {
      throw SoakFailure{"the stack has grown to " + std::to_string(depth) + " bytes"};
    }
    std::vector<std::string> broken = brokenInvariants(game_->state);
    // The form's first pass draws the reset book; its cost step bounds the values.
    if (screen_ == Screen::BookForm && !read.lineInput && readsOnScreen_ > 0) {
      const auto outside = brokenFormBounds(game_->state);
      broken.insert(broken.end(), outside.begin(), outside.end());
    }
    ++readsOnScreen_;
    if (broken.empty()) return hangUpNow();
    std::string what;
    for (const std::string& line : broken) what += (what.empty() ? "" : "; ") + line;
    throw SoakFailure{what};
  }

  SoakOptions options_;
  FilesDirectory files_;
  ScriptedTerminal keys_;
  KeyStream stream_;
  MonkeyTerminal terminal_;
  SoakResult result_;
  Game* game_ = nullptr;
  const Console* console_ = nullptr;
  Screen screen_ = Screen::Title;
  int readsOnScreen_ = 0;
  const char* stackBase_ = nullptr;
  std::minstd_rand hangUps_{options_.seed};
  Screen hungUpAt_ = Screen::Exit;  // Exit: the last run did not end in a hang-up
  bool keptGame_ = false;
  GameState keptState_;
};

}  // namespace

SoakResult runSoak(const SoakOptions& options) {
  Soak soak(options);
  return soak.run();
}

std::vector<std::string> screenNames() {
  std::vector<std::string> names;
  for (const ScreenEntry& entry : screenTable()) {
    if (entry.screen != Screen::Exit) names.emplace_back(entry.name);
  }
  return names;
}

std::string runningSoakReport(const std::string& what) {
  return Soak::running ? Soak::running->report(what) : std::string();
}

std::string summary(const SoakResult& result) {
  std::string text = std::to_string(result.keysTyped) + " keys, " +
                     std::to_string(result.programRuns) + " program runs, deepest stack " +
                     std::to_string(result.deepestStack) + " bytes\nscreens:";
  for (const auto& [name, visits] : result.screenVisits) {
    text += " " + name + " " + std::to_string(visits);
  }
  return text + "\n";
}

}  // namespace tv::soak
