#pragma once
// The screens of the game as states: each screen function draws, reads keys, changes the
// state and returns the screen that comes next; one loop runs them (app/flow.h).

namespace tv {

enum class Screen {
  Title,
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
  Exit,
};

}  // namespace tv
