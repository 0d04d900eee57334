#include "app/hang_up.h"

#include <array>
#include <ctime>

#include "career/best_player_record.h"
#include "records/interrupted_game.h"
#include "sales/report_rules.h"

namespace tv {

namespace {

struct HangUpRow {
  Screen screen;
  HangUpKeeps keeps;
};

// Every screen but those where no company runs; a screen missing here keeps nothing.
// clang-format off
constexpr std::array kKeptOnScreens{
    HangUpRow{Screen::InterruptedGame,   HangUpKeeps::TheQuestion},
    HangUpRow{Screen::Company,           HangUpKeeps::Game},
    HangUpRow{Screen::QuitQuestion,      HangUpKeeps::Game},
    HangUpRow{Screen::Statistics,        HangUpKeeps::Game},
    HangUpRow{Screen::SaveGame,          HangUpKeeps::Game},
    HangUpRow{Screen::LoadGame,          HangUpKeeps::Game},
    HangUpRow{Screen::BookForm,          HangUpKeeps::Game},
    HangUpRow{Screen::PrintedBookReport, HangUpKeeps::GameAfterTheYear},
    HangUpRow{Screen::Bank,              HangUpKeeps::Game},
    HangUpRow{Screen::BankAccounts,      HangUpKeeps::Game},
    HangUpRow{Screen::BankRepayment,     HangUpKeeps::Game},
    HangUpRow{Screen::BankLoan,          HangUpKeeps::Game},
    HangUpRow{Screen::BankPresses,       HangUpKeeps::Game},
    HangUpRow{Screen::BankAuthors,       HangUpKeeps::Game},
    HangUpRow{Screen::Promotion,         HangUpKeeps::Game},
    HangUpRow{Screen::GameCompletion,    HangUpKeeps::NameTyped},
    HangUpRow{Screen::Help,              HangUpKeeps::Game},
};
// clang-format on

void keepGame(const GameState& state, const Game& game) {
  (void)writeInterruptedGame(state, game.files, interruptedGameTitle(std::time(nullptr)));
}

// The completed game's record, as the question's Enter would have written it. Only the
// question types a line on that screen; after it the record is written already.
void keepNameTyped(const Game& game) {
  const auto& typed = game.console.lineBeingTyped();
  if (!typed) return;
  GameState state = game.state;
  state.bestPlayerName = *typed;
  (void)writeBestPlayerRecord(heldRecord(state), game.files);
}

}  // namespace

HangUpKeeps keptOnHangUp(Screen screen) {
  for (const HangUpRow& row : kKeptOnScreens) {
    if (row.screen == screen) return row.keeps;
  }
  return HangUpKeeps::Nothing;
}

bool keepRunningGame(const Game& game) {
  switch (keptOnHangUp(game.screen)) {
    case HangUpKeeps::Nothing: return false;
    case HangUpKeeps::TheQuestion: return true;
    case HangUpKeeps::Game: keepGame(game.state, game); return true;
    case HangUpKeeps::GameAfterTheYear: {
      GameState state = game.state;
      closeYearAfterKey(state);
      keepGame(state, game);
      return true;
    }
    case HangUpKeeps::NameTyped: keepNameTyped(game); return false;
  }
  return false;
}

}  // namespace tv
