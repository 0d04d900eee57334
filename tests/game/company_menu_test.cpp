/*
 * Drives the company menu and its quit question with keys queued by type, then reads the outcome
 * from the screen cells, the state and the Screen that showScreen returns. A result of
 * std::nullopt means that the queued keys ran out while the screen was still waiting. A command is
 * typed as a line and ended with Enter, unlike the single letters of the title menu. The last test
 * uses runFrom to follow the screens from one to the next.
 */
#include "support/screen_test.h"

namespace tv {
namespace {

class CompanyMenu : public testing::ScreenTest {};

TEST_F(CompanyMenu, DrawsItsHeadingAndCommands) {
  EXPECT_EQ(showScreen(Screen::Company), std::nullopt);
  EXPECT_EQ(cells(2, 27, 21), "*K*u*s*t*a*n*t*a*m*o*");
  EXPECT_EQ(colour(2, 27), 8);
  EXPECT_EQ(cells(4, 30, 12), "[U]usi kirja");
  EXPECT_EQ(cells(5, 30, 8), "[P]ankki");
  EXPECT_EQ(cells(6, 29, 15), "T[I]lastotiedot");
  EXPECT_EQ(cells(7, 30, 11), "[T]allenna ");
  EXPECT_EQ(cells(8, 30, 7), "[L]ataa");
  EXPECT_EQ(cells(9, 30, 10), "[A]pua    ");
  EXPECT_EQ(colour(9, 30), 7);
  EXPECT_EQ(terminal.lastCursor().row, 10);
  EXPECT_EQ(terminal.lastCursor().column, 30);
}

// Both rates start from wrong values here, so the test shows that opening the menu overwrites
// them, whatever the state held before.
TEST_F(CompanyMenu, EveryEntrySetsTheRates) {
  state.interestRate = 0;
  state.taxRate = 1;
  EXPECT_EQ(showScreen(Screen::Company), std::nullopt);
  EXPECT_EQ(state.interestRate, 0.1f);
  EXPECT_EQ(state.taxRate, 17.5f);
}

TEST_F(CompanyMenu, CommandsInEitherCaseAndWithSpaces) {
  struct Case {
    const char* typed;
    Screen next;
  };
  const Case cases[] = {
      {"u", Screen::BookForm},
      {"U", Screen::BookForm},
      {"  u  ", Screen::BookForm},
      {"p", Screen::Bank},
      {"P", Screen::Bank},
      {"i", Screen::Statistics},
      {"T", Screen::SaveGame},
      {"l", Screen::LoadGame},
      {"A", Screen::Help},
      {"a", Screen::Help},
      {"exit", Screen::QuitQuestion},
      {"EXIT", Screen::QuitQuestion},
  };
  for (const Case& c : cases) {
    type(std::string(c.typed) + "{enter}");
    EXPECT_EQ(showScreen(Screen::Company), c.next) << c.typed;
  }
}

TEST_F(CompanyMenu, NewBookResetsTheBookAndClears) {
  state.authorFame = 10;
  state.pages = 300;
  state.bookTitle = "Vanha";
  type("u{enter}");
  EXPECT_EQ(showScreen(Screen::Company), Screen::BookForm);
  EXPECT_EQ(state.formRow, 3);
  EXPECT_EQ(state.salesScore, 10);
  EXPECT_EQ(state.pages, 0);
  EXPECT_TRUE(state.bookTitle.empty());
  // The book form is to start on a blank screen, so the menu must have wiped its own rows before
  // it leads on.
  for (int r = 1; r <= 25; ++r) EXPECT_EQ(row(r), "") << r;
}

TEST_F(CompanyMenu, UnknownCommandsAreRefusedUntilAKey) {
  // The whole word must match: "exit" and "EXIT" are commands, but mixed case such as "Exit" is
  // not, and "uu" does not count as "u".
  for (const char* typed : {"Exit", "uu", "x", "eXIT"}) {
    type(std::string(typed) + "{enter}");
    EXPECT_EQ(showScreen(Screen::Company), std::nullopt) << typed;
    EXPECT_EQ(cells(11, 30, 18), "Tuntematon komento") << typed;
    type("z");
    EXPECT_EQ(showScreen(Screen::Company), std::nullopt);
  }
  // Queued in the same call, the z is the key that ends the message, and the menu is opened
  // afresh. In the loop above it comes with a new call, where the screen goes on waiting.
  type("Exit{enter}z");
  EXPECT_EQ(showScreen(Screen::Company), Screen::Company);
}

TEST_F(CompanyMenu, AnEmptyLineIsAskedAgainInPlace) {
  type("{enter}   {enter}p{enter}");
  EXPECT_EQ(showScreen(Screen::Company), Screen::Bank);
  // Row 11 is where a refusal would stand; its being empty shows that neither the empty line nor
  // the three spaces counted as an unknown command.
  EXPECT_EQ(row(11), "");
  EXPECT_EQ(cells(10, 30, 1), "p");
}

TEST_F(CompanyMenu, QuitQuestionTakesOnlyLowerCaseK) {
  struct Case {
    const char* typed;
    Screen next;
  };
  const Case cases[] = {{"k", Screen::Title},
                        {"K", Screen::Company},
                        {"e", Screen::Company},
                        {"", Screen::Company},
                        {"kyllä", Screen::Company}};
  for (const Case& c : cases) {
    type(std::string(c.typed) + "{enter}");
    EXPECT_EQ(showScreen(Screen::QuitQuestion), c.next) << c.typed;
    EXPECT_EQ(cells(9, 15, 49), "Oletko varma, että haluat poistua pelistä (k/e)? ");
    EXPECT_EQ(colour(9, 15), 4);
    EXPECT_EQ(colour(10, 15), 7);
  }
}

TEST_F(CompanyMenu, ExitAndKReturnToTheTitleWithTheHighlightKept) {
  state.mainMenuChoice = 10;
  // The title takes u without Enter, the next four Enters accept the default names, and "exit" and
  // "k" are then answered as lines.
  type("u{enter}{enter}{enter}{enter}exit{enter}k{enter}");
  EXPECT_EQ(runFrom(Screen::Title), std::nullopt);
  EXPECT_EQ(last, Screen::Title);
  EXPECT_EQ(colour(10, 31), 4);
}

}  // namespace
}  // namespace tv
