/*
 * Puts the game record into its fresh states for program start, a new game and a new book. The
 * first two go through one shared list of assignments, so their money, press and rates cannot
 * drift apart.
 */
#include "game/game_state.h"

#include "console/text/cp437.h"

namespace tv {

namespace {

// The assignments shared by start-up and a new game, in their order.
void setStartingPosition(GameState& state) {
  state.pressBookCapacity = 20000;
  state.pressPageCapacity = 520;
  state.pressPictureCapacity = 520;
  state.pressName = std::string("Sony II 144bbs"_cp);
  state.authorName = std::string("Aapo Kivirant"_cp);
  state.year = 1900;
  state.money = 500000;
  state.debt = 1000000;
  state.debtPaid = 0;
  state.interestRate = kInterestRate;
  state.taxRate = kTaxRate;
  state.rankTitle = std::string("Beginner"_cp);
  state.printRun = 0;
  state.booksSold = 0;
  state.booksDemanded = 0;
  state.yearProfit = 0;
  state.totalProfit = 0;
  state.totalBooksSold = 0;
  state.authorFame = 0;
}

}  // namespace

GameState startupState() {
  GameState state;
  state.mainMenuChoice = 10;
  setStartingPosition(state);
  return state;
}

void resetForNewGame(GameState& state) {
  setStartingPosition(state);
  // startupState needs no such lines, because a fresh GameState already holds 0 in both.
  state.bigProfitCount = 0;
  state.promotionStage = 0;
}

// The row colours and the cost fields are not touched and keep their last values.
void resetBook(GameState& state) {
  state.formRow = form::kTitleRow;
  state.salesScore = state.authorFame;
  state.bookTitle.clear();
  state.pages = 0;
  state.characters = 0;
  state.price = 0;
  state.locations = 0;
  state.printRun = 0;
  state.advertising = 0;
  state.pictures = 0;
}

}  // namespace tv
