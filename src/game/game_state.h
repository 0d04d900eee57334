#pragma once
// Everything a running game knows, one record for the whole run of the program. Every
// number is a single-precision float, also the year and the counters; texts hold CP437
// bytes. The fields stand in their declaration order.

#include <array>
#include <string>

#include "game/form_rows.h"

namespace tv {

struct GameState {
  float mainMenuChoice = 0;  // highlighted title-menu row, 10 to 14; only the title menu moves it
  float pressBookCapacity = 0;
  float pressPageCapacity = 0;
  float pressPictureCapacity = 0;
  std::string pressName;
  std::string authorName;
  float year = 0;
  float money = 0;  // latia
  float debt = 0;
  float debtPaid = 0;
  float interestRate = 0;  // fraction of the debt added at each printed-book report
  float taxRate = 0;       // the profit is divided by this
  std::string rankTitle;
  float printRun = 0;
  float booksSold = 0;
  float booksDemanded = 0;
  float yearProfit = 0;
  float totalProfit = 0;
  float totalBooksSold = 0;
  float authorFame = 0;   // starting points of every book's sales score
  float slowdown = 0;     // the form's pacing, steps of 10
  std::string slotName1;  // the title of save slot 1, as its title file holds it
  std::string slotName2;  // the title of save slot 2
  float bigProfitCount = 0;
  float promotionStage = 0;    // 0, 1, 2, or -1 at the highest rank
  float bestMoney = 0;         // the best player's money and name; with the company's four names
  std::string bestPlayerName;  // below, the best-player record (career/best_player_record.h)
  std::string companyName;
  std::string publisherName;
  std::string companyAbbrev;
  std::string companyCity;
  float formRow = 0;  // cursor row of the new-book form, form::kTitleRow to form::kPrintRow
  float salesScore = 0;
  std::string bookTitle;  // at most 25 characters
  float pages = 0;
  float characters = 0;
  float price = 0;
  float locations = 0;
  float advertising = 0;
  float pictures = 0;
  std::array<float, form::kRowCount> formRowColours{};  // colour numbers, form::colourCell
  float productionCost = 0;
  float authorFee = 0;
  float expectedIncome = 0;
  float totalSum = 0;
  float moneyNeeded = 0;
  float taxAmount = 0;
  float reportColour = 0;
};

// The rates of every game: set at start-up and a new game, and again on every entry to the
// company menu.
inline constexpr float kInterestRate = 0.1f;  // of the debt, at each printed-book report
inline constexpr float kTaxRate = 17.5f;      // the profit is divided by it

// The record as the program starts, before the title screen.
GameState startupState();

// The starting position of a new game: the start-up values again, except the highlighted
// menu item, plus no promotions; settings, records and the names stay as they are.
void resetForNewGame(GameState& state);

// The fresh book that the company menu's "u" hands to the new-book form.
void resetBook(GameState& state);

}  // namespace tv
