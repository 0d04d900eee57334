/*
 * Runs the game as a chain of screens: the loop calls the current screen's function, and the value
 * it returns picks the next one. The lookup goes through one table of pairs, and what the screens
 * share travels in the one Game record handed to each. Exit is tested before the lookup, so
 * starting with Exit draws nothing.
 */
#include "game/flow.h"

#include <array>
#include <utility>

#include "bank/bank_menu.h"
#include "bank/presses_authors.h"
#include "books/book_form.h"
#include "game/company_menu.h"
#include "game/new_game.h"
#include "game/title_menu.h"
#include "sales/printed_book_report.h"

namespace tv {

namespace {

using ScreenFunction = Screen (*)(Game&);

constexpr std::array<std::pair<Screen, ScreenFunction>, 12> kScreens{{
    {Screen::Title, showTitleScreen},
    {Screen::NewGame, showNewGame},
    {Screen::Company, showCompanyMenu},
    {Screen::QuitQuestion, showQuitQuestion},
    {Screen::BookForm, showBookForm},
    {Screen::PrintedBookReport, showPrintedBookReport},
    {Screen::Bank, showBankMenu},
    {Screen::BankAccounts, showAccountView},
    {Screen::BankRepayment, showRepayment},
    {Screen::BankLoan, showLoan},
    {Screen::BankPresses, showPressPurchase},
    {Screen::BankAuthors, showAuthorHire},
}};

}  // namespace

Screen show(Screen screen, Game& game) {
  for (const auto& [which, function] : kScreens) {
    if (which == screen) return function(game);
  }
  return Screen::Exit;
}

void run(Game& game, Screen first) {
  for (Screen next = first; next != Screen::Exit; next = show(next, game)) {
  }
}

}  // namespace tv
