/*
 * Maps each Screen to its name and its show function through one constant array indexed by the
 * enum's value. The lookup needs no search, so it depends on the rows standing in the enum's
 * order, and two checks run by the compiler hold the table to that order and to distinct names.
 * The array lasts as long as the program, so the span and the row pointers handed out stay valid.
 */
#include "app/screen_table.h"

#include <array>
#include <cstddef>

#include "bank/bank_menu.h"
#include "bank/presses_authors.h"
#include "books/book_form.h"
#include "career/best_player_view.h"
#include "career/game_completion.h"
#include "career/promotion_screen.h"
#include "game/company_menu.h"
#include "game/credits.h"
#include "game/new_game.h"
#include "game/options.h"
#include "game/title_menu.h"
#include "records/help.h"
#include "records/interrupted_game.h"
#include "records/quick_load.h"
#include "records/save_screens.h"
#include "records/statistics.h"
#include "sales/printed_book_report.h"

namespace tv {

namespace {

// Gives Exit's row a function to call, so the pointer is not null when show is asked for Exit
// directly; run stops before it gets there.
Screen stayOut(Game&) { return Screen::Exit; }

// clang-format off
constexpr std::array<ScreenEntry, kScreenCount> kScreens{{
    {Screen::Title,             "Title",             showTitleScreen},
    {Screen::InterruptedGame,   "InterruptedGame",   showInterruptedGame},
    {Screen::NewGame,           "NewGame",           showNewGame},
    {Screen::Company,           "Company",           showCompanyMenu},
    {Screen::QuitQuestion,      "QuitQuestion",      showQuitQuestion},
    {Screen::Statistics,        "Statistics",        showStatistics},
    {Screen::SaveGame,          "SaveGame",          showSaveScreen},
    {Screen::LoadGame,          "LoadGame",          showLoadScreen},
    {Screen::Options,           "Options",           showOptions},
    {Screen::QuickLoad,         "QuickLoad",         showQuickLoad},
    {Screen::BookForm,          "BookForm",          showBookForm},
    {Screen::PrintedBookReport, "PrintedBookReport", showPrintedBookReport},
    {Screen::Bank,              "Bank",              showBankMenu},
    {Screen::BankAccounts,      "BankAccounts",      showAccountView},
    {Screen::BankRepayment,     "BankRepayment",     showRepayment},
    {Screen::BankLoan,          "BankLoan",          showLoan},
    {Screen::BankPresses,       "BankPresses",       showPressPurchase},
    {Screen::BankAuthors,       "BankAuthors",       showAuthorHire},
    {Screen::Promotion,         "Promotion",         showPromotion},
    {Screen::GameCompletion,    "GameCompletion",    showGameCompletion},
    {Screen::BestPlayerView,    "BestPlayerView",    showHighScoreView},
    {Screen::Help,              "Help",              showHelp},
    {Screen::Credits,           "Credits",           showCredits},
    {Screen::Exit,              "Exit",              stayOut},
}};
// clang-format on

// A Screen added to the enum without its row leaves a row short, or out of its place: either
// way the row at some index holds another Screen (or an empty row), and this fails.
constexpr bool everyScreenAtItsIndex() {
  for (std::size_t i = 0; i < kScreens.size(); ++i) {
    const ScreenEntry& entry = kScreens[i];
    // With NewGame's row left out, index 2 would hold Company, whose value is 3, and the check
    // fails. Rows missing at the end are filled with zeros, so they have an empty name and the
    // value of the first Screen.
    if (entry.screen != static_cast<Screen>(i) || entry.name.empty()) return false;
  }
  return true;
}
// screenEntry relies on this: a row out of place would stop the build instead of showing the wrong
// screen.
static_assert(everyScreenAtItsIndex(), "every Screen has its row, in the order of the enum");

constexpr bool namesDiffer() {
  for (std::size_t i = 0; i < kScreens.size(); ++i) {
    // Starting after i compares each pair once and keeps a row from being compared with itself.
    for (std::size_t j = i + 1; j < kScreens.size(); ++j) {
      if (kScreens[i].name == kScreens[j].name) return false;
    }
  }
  return true;
}
static_assert(namesDiffer(), "a name tells one screen");

}  // namespace

std::span<const ScreenEntry> screenTable() { return kScreens; }

const ScreenEntry* screenEntry(Screen screen) {
  const auto index = static_cast<std::size_t>(screen);
  // The bound is checked before the array is indexed, so a value past the last row gives nullptr,
  // which show in the flow turns into Screen::Exit.
  return index < kScreens.size() ? &kScreens[index] : nullptr;
}

}  // namespace tv
