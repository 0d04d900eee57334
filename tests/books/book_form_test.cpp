/*
 * Drives the form for a new book by keys and checks its text, colours, cursor row and stored
 * values. The usual path is openForm(), which resets the book, queues the keys and runs the form
 * until it leaves or the input runs out. A nullopt therefore means the form was still open, and
 * the screen can be read at that very moment. The cursor moves through rows 3 to 11: the title,
 * seven values, and the print row, which asks for confirmation before it refuses or goes on to the
 * report.
 */
#include "books/book_form.h"

#include <optional>
#include <string>

#include "console/text/cp437.h"
#include "support/screen_test.h"

namespace tv {
namespace {

using testing::ScreenTest;

// Opens the form as the company menu leaves it, then plays the keys until they run out.
class BookFormTest : public ScreenTest {
 protected:
  // Resets the book but not the money, so tests that depend on money set it themselves. The clear
  // keeps text from an earlier opening in the same test out of later checks.
  std::optional<Screen> openForm(const std::string& keys) {
    resetBook(state);
    console.clearScreen();
    type(keys);
    return showScreen(Screen::BookForm);
  }
};

const std::string kTitled = "{right}Kirja{enter}";  // cursor on row 4 afterwards
// The first {up} reaches the title row and the second wraps round to the print row.
const std::string kToPrintRow = "{up}{up}";         // from row 4 to row 11

TEST_F(BookFormTest, DrawsEveryLineInPlace) {
  state.money = 500000;
  EXPECT_EQ(openForm(""), std::nullopt);
  // One short of a full 80-column row.
  const std::string dashes(79, '-');
  struct Line {
    int row;
    const char* text;
  };
  // The sums follow from the smallest book: costs of 600 and 800 against no income and no
  // advertising give -1400, shown again as 1400 needed for printing. Rows 12 and 21 must be blank,
  // since the question and the title refusal are written there later.
  const Line lines[] = {
      {1, "                     Uusi kirja"},
      {2, "                        Paina ESCiä palataksesi."},
      {3, "                   Kirjan nimi"},
      {4, "                   Sivumäärä (tekstiä)             10  sivua."},
      {5, "                   Henkilöittenmäärä               1  henkilöä."},
      {6, "                   Tapahtumapaikat                 1  tapahtumapaikkaa."},
      {7, "                   Kuvien määrä (1 kuva = 1 sivu)  1  kuvaa."},
      {8, "                   Kirjan hinta                    0  latia."},
      {9, "                   Painettavien kirjojen määrä     1000  kirjaa."},
      {10, "                   Mainonta                        0  latia."},
      {11, "                   Painata kirja!!!"},
      {12, ""},
      {13, "              Kirjan kustannuskulut   600  latia./ 1000 kirjaa."},
      {14, "              Kirjailijan vaatima palkkio 800  latia/ 1000 kirjaa."},
      {15, "              Kirjoista tuleva voitto  0  latia/ 1000  kirjaa."},
      {16, "              Mainonta                 0  latia."},
      {17, dashes.c_str()},
      {18, "              Yhteenlaskettu summa    -1400  latia."},
      {19, "              Painoon tarvittava raha  1400  latia."},
      {20, "              Rahasi                   500000  latia."},
      {21, ""},
  };
  for (const Line& line : lines) EXPECT_EQ(row(line.row), line.text) << "row " << line.row;
  // The number itself starts at column 52; column 51 stays blank for a value that is not negative.
  EXPECT_EQ(cells(4, 51, 3), " 10");  // the sign column of every value
  EXPECT_EQ(console.colour(), Colour::LightGrey);
}

// The cursor colour wins over a row's own colour: with the cursor on row 11 the print row is red,
// not green. Column 20 holds the first character of each label.
TEST_F(BookFormTest, ColoursTheCursorRowRedAndThePrintRowGreen) {
  struct Case {
    const char* keys;
    int cursorRow;
  };
  const Case cases[] = {{"", 3}, {"{down}", 4}, {"{up}", 11}};
  for (const Case& c : cases) {
    openForm(c.keys);
    for (int r = 3; r <= 11; ++r) {
      const int plain = r == 11 ? 10 : 7;
      const int expected = r == c.cursorRow ? 4 : plain;
      EXPECT_EQ(colour(r, 20), expected) << c.keys << " row " << r;
    }
    EXPECT_EQ(colour(1, 22), 8);
    EXPECT_EQ(colour(13, 15), 7);
    EXPECT_EQ(colour(17, 1), 7);
  }
}

TEST_F(BookFormTest, ValueKeysStepTheCursorRowWithinBounds) {
  struct Case {
    // A member pointer lets one table cover different fields of the state.
    float GameState::*field;
    float start;
    const char* keys;
    float expected;
  };
  // Each row starts at 3, so the leading arrows choose the field. One {pgdn} takes 40 pages to 10,
  // and one {pgup} takes a print run of 19400 to 20000. The last three rows press keys that must
  // leave the page count alone.
  const Case cases[] = {
      {&GameState::pages, 40, "{down}{pgdn}", 10},
      {&GameState::pages, 10, "{down}{right}{pgup}", 65},
      {&GameState::characters, 1, "{down}{down}{pgup}{left}", 10},
      {&GameState::locations, 5, "{down}{down}{down}{left}{pgdn}", 1},
      {&GameState::pictures, 1, "{down}{down}{down}{down}{right}", 2},
      {&GameState::price, 0, "{up}{up}{up}{up}{pgup}{left}", 8},
      {&GameState::printRun, 19400, "{up}{up}{up}{pgup}", 20000},
      {&GameState::printRun, 1000, "{up}{up}{up}{right}{pgdn}", 1000},
      {&GameState::advertising, 0, "{up}{up}{right}{pgup}", 15000},
      {&GameState::pages, 40, "{left}{pgdn}{pgup}", 40},       // title row
      {&GameState::pages, 40, "{up}{left}{right}{pgdn}", 40},  // print row
      {&GameState::pages, 40, "{down}{enter}x7", 40},          // other keys
  };
  for (const Case& c : cases) {
    // openForm() would reset the book and lose the starting value, so its steps are repeated here
    // with the value set in between.
    resetBook(state);
    state.*c.field = c.start;
    console.clearScreen();
    type(c.keys);
    EXPECT_EQ(showScreen(Screen::BookForm), std::nullopt);
    EXPECT_EQ(state.*c.field, c.expected) << c.keys;
  }
}

TEST_F(BookFormTest, CursorWrapsAroundTheRows) {
  struct Case {
    const char* keys;
    float row;
  };
  // Nine rows make a full circle: eight steps down from row 3 reach 11, and the ninth returns to
  // 3.
  const Case cases[] = {
      {"{up}", 11},
      {"{up}{down}", 3},
      {"{down}{down}{down}{down}{down}{down}{down}{down}", 11},
      {"{down}{down}{down}{down}{down}{down}{down}{down}{down}", 3},
  };
  for (const Case& c : cases) {
    openForm(c.keys);
    EXPECT_EQ(state.formRow, c.row) << c.keys;
  }
}

TEST_F(BookFormTest, TitleEntryKeepsTwentyFiveCharactersAndMovesToThePagesRow) {
  // The title has 31 characters and is typed from column 52, so two of them spill over onto row 4.
  // Only the first 25 are kept.
  EXPECT_EQ(openForm("{right}Seikkailu Äänettömällä Saarella{enter}"), std::nullopt);
  // The literal is converted to code page 437, where each letter, Ä and ö included, takes one
  // byte.
  EXPECT_EQ(state.bookTitle, std::string("Seikkailu Äänettömällä Sa"_cp));
  EXPECT_EQ(state.formRow, 4);
  EXPECT_EQ(row(3), "                   Kirjan nimi                     Seikkailu Äänettömällä Sa");
  EXPECT_EQ(cells(4, 1, 3), "   ");  // the typed line ran onto row 4; the clear erased it
  EXPECT_EQ(colour(4, 20), 4);
  EXPECT_EQ(state.pages, 10);  // the cost step ran after the entry
}

TEST_F(BookFormTest, TitleEntryAsksAfterTheTitleLabel) {
  // No {enter} follows, so the form is caught in the middle of the entry with the question mark
  // still showing.
  openForm("{right}Kir");
  EXPECT_EQ(cells(3, 50, 5), "? Kir");
}

// Blanks around the word are ignored but its case is not: "EXIT" and "Exit" are ordinary titles.
TEST_F(BookFormTest, OnlyLowerCaseExitAsTitleLeavesTheForm) {
  struct Case {
    const char* keys;
    std::optional<Screen> next;
  };
  const Case cases[] = {
      {"{right}exit{enter}", Screen::Company},
      {"{right}  exit {enter}", Screen::Company},
      {"{right}EXIT{enter}", std::nullopt},
      {"{right}Exit{enter}", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(openForm(c.keys), c.next) << c.keys;
  // Looks at the state left by the last case, where the word was stored as a title and the cursor
  // moved on.
  EXPECT_EQ(state.bookTitle, "Exit");
  EXPECT_EQ(state.formRow, 4);
}

TEST_F(BookFormTest, EmptyTitleLineGivesAnEmptyTitle) {
  // A title is given first, then the entry is opened again and left empty, which shows that an
  // empty line replaces the old title instead of keeping it.
  openForm(kTitled + "{up}{right}{enter}");
  EXPECT_EQ(state.bookTitle, "");
  EXPECT_EQ(state.formRow, 4);
}

TEST_F(BookFormTest, EscLeavesAtOnceFromAnyRow) {
  for (const char* keys : {"{esc}", "{down}{esc}", "{up}{esc}", "{right}Kirja{enter}{esc}"}) {
    EXPECT_EQ(openForm(keys), Screen::Company) << keys;
    // Leaving from the print row must not bring up the confirmation question.
    EXPECT_EQ(row(12), "") << keys;
  }
}

TEST_F(BookFormTest, ConfirmationAsksBelowThePrintRow) {
  openForm(kTitled + kToPrintRow + "{enter}");
  EXPECT_EQ(row(11), "                   Painata kirja!!!");
  EXPECT_EQ(row(12), "Oletko varma, että haluat painattaa kirjan näillä arvoilla(k/e)?");
  EXPECT_EQ(colour(12, 1), 4);
}

// The smallest book costs 1400 latia. The keys after the answer go to the refusals' waits;
// where they run out the test sees the screen as that wait left it.
TEST_F(BookFormTest, ConfirmationRefusesOrPrints) {
  const std::string titleMessage = "              Et antanut kirjalle nimeä!!!";
  const std::string moneyMessage =
      "              Sinulla ei ole tarpeeksi rahaa kirjan painamiseen!!!";
  struct Case {
    const char* what;
    bool titled;
    float money;
    const char* answer;
    std::optional<Screen> next;
    float formRow;
    std::string row21;
    std::string row22;
  };
  // Only a small "k" confirms. Without title or money, the title message waits first, the money
  // message then joins it, and after the second key both rows are blank. Lack of money sends the
  // cursor back to row 3, while a missing title alone leaves it on row 11. The limit is inclusive:
  // 1399 is refused and 1400 prints.
  const Case cases[] = {
      {"capital K", true, 500000, "K", std::nullopt, 11, "", ""},
      {"no", true, 500000, "e", std::nullopt, 11, "", ""},
      {"no title, waiting", false, 500000, "k", std::nullopt, 11, titleMessage, ""},
      {"no title, after the key", false, 500000, "kx", std::nullopt, 11, "", ""},
      {"no title nor money, first wait", false, 1000, "k", std::nullopt, 11, titleMessage, ""},
      {"no title nor money, second wait", false, 1000, "kx", std::nullopt, 11, titleMessage,
       moneyMessage},
      {"no title nor money, after the keys", false, 1000, "kxy", std::nullopt, 3, "", ""},
      {"too little money, waiting", true, 1399, "k", std::nullopt, 11, "", moneyMessage},
      {"too little money, after the key", true, 1399, "kx", std::nullopt, 3, "", ""},
      {"exactly the money", true, 1400, "k", Screen::PrintedBookReport, 11, "", ""},
  };
  for (const Case& c : cases) {
    state.money = c.money;
    // An untitled book goes straight from row 3 to the print row, since {up} wraps.
    const std::string keys =
        (c.titled ? kTitled + kToPrintRow : std::string("{up}")) + "{enter}" + c.answer;
    EXPECT_EQ(openForm(keys), c.next) << c.what;
    EXPECT_EQ(state.formRow, c.formRow) << c.what;
    // Once the form has handed over to the report there are no refusal rows to check.
    if (c.next) continue;
    EXPECT_EQ(row(21), c.row21) << c.what;
    EXPECT_EQ(row(22), c.row22) << c.what;
    // The colour is checked only where a message is expected; column 15 is its first letter after
    // fourteen blanks.
    if (!c.row21.empty()) {
      EXPECT_EQ(colour(21, 15), 4) << c.what;
    }
    if (!c.row22.empty()) {
      EXPECT_EQ(colour(22, 15), 4) << c.what;
    }
  }
}

}  // namespace
}  // namespace tv
