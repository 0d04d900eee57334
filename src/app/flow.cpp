#include "app/flow.h"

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
#include "records/quick_load.h"
#include "records/save_screens.h"
#include "records/statistics.h"
#include "sales/printed_book_report.h"

namespace tv {

// No default: a screen added to the enum and left out here is a compile error (-Wswitch,
// made an error below).
#pragma GCC diagnostic push
#pragma GCC diagnostic error "-Wswitch"
Screen show(Screen screen, Game& game) {
  switch (screen) {
    case Screen::Title: return showTitleScreen(game);
    case Screen::NewGame: return showNewGame(game);
    case Screen::Company: return showCompanyMenu(game);
    case Screen::QuitQuestion: return showQuitQuestion(game);
    case Screen::Statistics: return showStatistics(game);
    case Screen::SaveGame: return showSaveScreen(game);
    case Screen::LoadGame: return showLoadScreen(game);
    case Screen::Options: return showOptions(game);
    case Screen::QuickLoad: return showQuickLoad(game);
    case Screen::BookForm: return showBookForm(game);
    case Screen::PrintedBookReport: return showPrintedBookReport(game);
    case Screen::Bank: return showBankMenu(game);
    case Screen::BankAccounts: return showAccountView(game);
    case Screen::BankRepayment: return showRepayment(game);
    case Screen::BankLoan: return showLoan(game);
    case Screen::BankPresses: return showPressPurchase(game);
    case Screen::BankAuthors: return showAuthorHire(game);
    case Screen::Promotion: return showPromotion(game);
    case Screen::GameCompletion: return showGameCompletion(game);
    case Screen::BestPlayerView: return showHighScoreView(game);
    case Screen::Help: return showHelp(game);
    case Screen::Credits: return showCredits(game);
    case Screen::Exit: return Screen::Exit;
  }
  return Screen::Exit;  // not reached: every enumerator has its case
}
#pragma GCC diagnostic pop

void run(Game& game, Screen first) {
  for (Screen next = first; next != Screen::Exit; next = show(next, game)) {
  }
}

}  // namespace tv
