/*
 * Shows the yearly report for a fixed book with scripted keys, then checks the rows and colours on
 * the console and what the visit did to the state. The fixture fills in the settled figures by
 * hand, so no sale is computed here. Opening the report moves its colour on and charges interest
 * on the debt; the later tests pin both to one change per report.
 */
#include "sales/printed_book_report.h"

#include <string>
#include <vector>

#include "console/text/cp437.h"
#include "support/screen_test.h"

namespace tv {
namespace {

class PrintedBookReport : public testing::ScreenTest {
 protected:
  PrintedBookReport() {
    // The state holds titles in the console's code page, hence _cp, while the expected rows are
    // plain literals.
    state.bookTitle = std::string("Aarteen jäljillä"_cp);
    state.year = 1901;
    state.pages = 100;
    state.characters = 15;
    state.locations = 15;
    state.pictures = 50;
    state.price = 20;
    state.advertising = 0;
    state.printRun = 1000;
    state.booksSold = 1000;
    state.booksDemanded = 3700;
    state.taxAmount = 17714.28515625f;
    state.yearProfit = 310000;
  }

  // The keys are queued before the screen opens, so a script without {esc} ends with the report
  // still waiting and gives nullopt.
  std::optional<Screen> showReport(std::string_view keys) {
    type(keys);
    return showScreen(Screen::PrintedBookReport);
  }
};

TEST_F(PrintedBookReport, ShowsTheBookAndItsResult) {
  // An old line far below the report; row 30 must be empty afterwards, which shows that the report
  // clears the screen.
  console.locate(30, 1);
  console.printText("vanha rivi");

  EXPECT_EQ(showReport("{esc}"), Screen::Company);

  const std::vector<std::string> rows{
      std::string(29, ' ') + "Aarteen jäljillä",
      std::string(29, ' ') + "Aapo Kivirant",
      "",
      "Painettu Sony II 144bbs:llä.",
      "Arvo            : Beginner",
      "Vuosi           :  1901",
      "Kirjan: sivut   :  100  sivua.",
      "Henkilöt        :  15  henkilöä.",
      "Tapahtumapaikat :  15  tapahtumapaikkaa.",
      "Kuvat           :  50  kuvaa.",
      "Hinta           :  20  latia.",
      "Mainonta        :  0  latia.",
      "Painetut kirjat :  1000  kirjaa.",
      "Ostetut kirjat  :  1000  kirjaa.",
      "Halutut kirjat  :  3700  kirjaa.",
      "Vero ( 17.5 %)  :  17714.29  latia.",
      "Tuotto          :  310000  latia.",
      "Paina ESCiä!!!",
      "",
  };
  for (int r = 1; r <= static_cast<int>(rows.size()); ++r) {
    EXPECT_EQ(row(r), rows[static_cast<std::size_t>(r - 1)]) << "row " << r;
  }
  EXPECT_EQ(row(30), "");
  EXPECT_EQ(console.lineMode(), LineMode::Rows50);
  EXPECT_EQ(colour(1, 30), 2);
  EXPECT_EQ(colour(17, 1), 2);
  EXPECT_EQ(colour(18, 1), 4);
  EXPECT_EQ(console.colour(), Colour::Cyan);
}

TEST_F(PrintedBookReport, ShowsALossAndANameAsStored) {
  // The trailing blank belongs to the stored name and must survive in front of the suffix.
  state.pressName = "Kirjapaino 9 ";
  state.yearProfit = -17000;
  state.taxAmount = 0;
  showReport("{esc}");
  EXPECT_EQ(row(4), "Painettu Kirjapaino 9 :llä.");
  EXPECT_EQ(row(16), "Vero ( 17.5 %)  :  0  latia.");
  EXPECT_EQ(row(17), "Tuotto          : -17000  latia.");
}

// The state carries over between reports, so each one takes the next colour: 2 up to 14, then back
// to 1.
TEST_F(PrintedBookReport, ConsecutiveReportsRotateTheirColour) {
  std::vector<int> colours;
  for (int report = 0; report < 15; ++report) {
    showReport("{esc}");
    colours.push_back(colour(6, 1));
  }
  EXPECT_EQ(colours, (std::vector<int>{2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 1, 2}));
}

TEST_F(PrintedBookReport, OtherKeysOnlyRedrawThePromptAndChargeNoMoreInterest) {
  struct Case {
    float debtBefore;
    float debtAfter;
  };
  for (const Case c : {Case{1000000, 1100000}, Case{0, 0}, Case{123456, 135801.6f}}) {
    state.debt = c.debtBefore;
    state.reportColour = 0;
    EXPECT_EQ(showReport("ak{up}{enter}{esc}"), Screen::Company);
    EXPECT_EQ(state.debt, c.debtAfter) << c.debtBefore;
    // From 0 one report leads to 2; a step for every key would have gone further.
    EXPECT_EQ(state.reportColour, 2);
    EXPECT_EQ(row(18), "Paina ESCiä!!!");
    // The prompt is redrawn in place, so four other keys leave nothing on the next row.
    EXPECT_EQ(row(19), "");
  }
}

TEST_F(PrintedBookReport, WaitsForEscape) {
  state.debt = 1000000;
  EXPECT_EQ(showReport("x"), std::nullopt);  // still waiting after the x
  // The interest is charged before Escape arrives: 1000000 has already become 1100000.
  EXPECT_EQ(state.debt, 1100000);
}

}  // namespace
}  // namespace tv
