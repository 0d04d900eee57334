#pragma once
// The screens of the game as states: each screen function draws, reads keys, changes the
// state and returns the screen that comes next; one loop runs them (app/flow.h), through the
// table of every screen (app/screen_table.h).

#include <cstddef>

namespace tv {

enum class Screen {
  Title,
  InterruptedGame,
  NewGame,
  Company,
  QuitQuestion,
  Statistics,
  SaveGame,
  LoadGame,
  Options,
  QuickLoad,
  BookForm,
  PrintedBookReport,
  Bank,
  BankAccounts,
  BankRepayment,
  BankLoan,
  BankPresses,
  BankAuthors,
  Promotion,
  GameCompletion,
  BestPlayerView,
  Help,
  Credits,
  Exit,  // stays the last: a new screen goes before it
};

// The screens, Exit included; the screen table has a row for each.
inline constexpr std::size_t kScreenCount = static_cast<std::size_t>(Screen::Exit) + 1;

}  // namespace tv
