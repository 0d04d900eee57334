// Each screen names where the player's attention is at its waits, in words: what a screen
// reader reads out and where the terminal leaves its cursor. The keys run out at a wait, and
// the focus of that wait is what the test reads.

#include <functional>
#include <string>

#include "console/text/cp437.h"
#include "support/screen_test.h"

namespace tv {
namespace {

struct FocusCase {
  const char* what;
  Screen first;
  const char* keys;
  std::function<void(GameState&)> setUp;
  int row;
  int column;
  const char* words;    // the whole of them
  const char* typed;    // what is typed so far on a line
  const char* heading;  // the last new screen's, read out at its first wait
};

void noSetUp(GameState&) {}

// A year whose report ends the game with a new best player (there is no record yet).
void completingYear(GameState& state) {
  state.year = 1950;
  state.money = 25000000;
  state.debt = 0;
  state.yearProfit = 200000;
  state.publisherName = "Vilhari";
  state.companyName = "Kirjat Oy";
  state.companyAbbrev = "KO";
  state.companyCity = "Helsinki";
}

// A big-profit year that brings the first promotion.
void promotingYear(GameState& state) {
  state.bookTitle = "Aarresaari";
  state.yearProfit = 1100000;
  state.bigProfitCount = 2;
  state.money = 2000000;
  state.debt = 1000000;
}

void printedYear(GameState& state) {
  state.bookTitle = "Aarresaari";
  state.year = 1901;
  state.printRun = 1000;
  state.booksSold = 1000;
  state.booksDemanded = 3700;
  state.yearProfit = 310000;
}

class ScreenFocus : public testing::ScreenTest {};

TEST_F(ScreenFocus, EachScreenNamesItsFocusInWords) {
  const FocusCase cases[] = {
      {"the title menu's first item", Screen::Title, "", noSetUp, 10, 31, "Uusi peli", "",
       "TORVENKAS PELI"},
      {"Down names the next item", Screen::Title, "{down}", noSetUp, 11, 31, "Tekijät ja apua", "",
       "TORVENKAS PELI"},
      {"and the one after", Screen::Title, "{down}{down}", noSetUp, 12, 31, "Säätimet", "",
       "TORVENKAS PELI"},
      {"Up from the first wraps to the last", Screen::Title, "{up}", noSetUp, 14, 31,
       "uLos pelistä", "", "TORVENKAS PELI"},
      {"the options with the slowdown's value", Screen::Title, "s++", noSetUp, 3, 1,
       "1.) Hidastus (+/-): 20 2.) Lataa peli(L) Paina ESCiä.", "", "Options"},
      {"the credits", Screen::Title, "t", noSetUp, 17, 1, "Paina ESCiä.", "",
       "Pelin tekijät ja ohjeita peliin"},
      {"a new game's first question with its default", Screen::Title, "u", noSetUp, 8, 27,
       "Kustantajan nimi : ENTER = Vilhari", "", "Tervetuloa Torvenkas peliin!!!"},
      {"a typed line, as far as it is typed", Screen::NewGame, "Kal", noSetUp, 8, 30,
       "Kustantajan nimi : ENTER = Vilhari", "Kal", "Tervetuloa Torvenkas peliin!!!"},
      {"the next question", Screen::NewGame, "{enter}", noSetUp, 10, 27,
       "Kustantamon nimi : ENTER = Vilhar-Kaldenbom osake-yhtiö", "",
       "Tervetuloa Torvenkas peliin!!!"},
      {"the company menu's command line names the commands", Screen::Company, "", noSetUp, 10, 30,
       "[U]usi kirja [P]ankki T[I]lastotiedot [T]allenna [L]ataa [A]pua", "", "Kustantamo"},
      {"an empty command asks again with the same words", Screen::Company, "{enter}", noSetUp, 10,
       30, "[U]usi kirja [P]ankki T[I]lastotiedot [T]allenna [L]ataa [A]pua", "", "Kustantamo"},
      {"a refused command", Screen::Company, "zz{enter}", noSetUp, 11, 30, "Tuntematon komento", "",
       "Kustantamo"},
      {"the form's title row", Screen::Company, "u{enter}", noSetUp, 3, 20, "Kirjan nimi", "",
       "Uusi kirja"},
      {"a form row with its value", Screen::Company, "u{enter}{down}", noSetUp, 4, 20,
       "Sivumäärä (tekstiä) 10 sivua.", "", "Uusi kirja"},
      {"the value after a step", Screen::Company, "u{enter}{down}{right}", noSetUp, 4, 20,
       "Sivumäärä (tekstiä) 15 sivua.", "", "Uusi kirja"},
      {"the print row", Screen::Company, "u{enter}{up}", noSetUp, 11, 20, "Painata kirja!!!", "",
       "Uusi kirja"},
      {"the print row's question", Screen::Company, "u{enter}{up}{enter}", noSetUp, 12, 1,
       "Oletko varma, että haluat painattaa kirjan näillä arvoilla(k/e)?", "", "Uusi kirja"},
      {"a refusal to print a book without a title", Screen::Company, "u{enter}{up}{enter}k",
       noSetUp, 21, 15, "Et antanut kirjalle nimeä!!!", "", "Uusi kirja"},
      {"the bank's menu", Screen::Bank, "", noSetUp, 8, 5,
       "Pankki 1.) Katso tilit&ym. 2.) Maksa velkoja 3.) Ota lainaa 4.) Osta uusi "
       "painatuskone 5.) Palkkaa kirjailija",
       "", ""},  // the heading begins the words
      {"the bank's accounts as a whole", Screen::Bank, "1{enter}", noSetUp, 9, 5,
       "Raha : 500000 latia. Velat: 1000000 latia. Maksetut velat: 0 latia. Painokoneen "
       "nimi: Sony II 144bbs Painokoneen kapasiteetti: 20000 kirjaa.",
       "", ""},
      {"a loan's question with the sums it stands on", Screen::Bank, "3{enter}5", noSetUp, 12, 8,
       "Sinulla on velkaa: 1000000 latia. Sinulla on rahaa : 500000 latia. Paljonko pyydät "
       "lainaa?",
       "5", ""},
      {"a refused loan", Screen::Bank, "3{enter}5{enter}", noSetUp, 13, 5,
       "Sinulla on liikaa vanhoja lainoja!", "", ""},
      {"a refused answer asks again", Screen::Bank, "3{enter}x{enter}", noSetUp, 14, 3,
       "Redo from start Sinulla on velkaa: 1000000 latia. Sinulla on rahaa : 500000 latia. "
       "Paljonko pyydät lainaa?",
       "", ""},
      {"the report's result lines", Screen::PrintedBookReport, "", printedYear, 13, 1,
       "Painetut kirjat : 1000 kirjaa. Ostetut kirjat : 1000 kirjaa. Halutut kirjat : 3700 "
       "kirjaa. Vero ( 17.5 %) : 0 latia. Tuotto : 310000 latia. Paina ESCiä!!!",
       "", "Aarresaari"},
      {"a promotion", Screen::PrintedBookReport, "x", promotingYear, 1, 1,
       "Onnea!!! Olet nyt Etelä-Suomen suurin kirjakustantaja!!! Kirjaliitto lahjoittaa "
       "sinulle 500 000. Rahasi on nyt 2500000 Paina ESCiä!!!",
       "", ""},
      {"the best player's name asked at completion", Screen::PrintedBookReport, "x", completingYear,
       2, 1, "Pääsit parhaaksi kustantajaksi. Kirjoita nimesi (8 DOS-standr. merkkiä):", "", ""},
      {"the completed game", Screen::PrintedBookReport, "xKalle{enter}", completingYear, 3, 2,
       "Vuosi 1950 , pääsit pelin läpi!!! Rahaakin sinulle jäi 2.5E+07 latia. Tässä on "
       "paras pelaaja: The Best Player of Torvenkas peli: Rahat : 2.5E+07 Nimi : Kalle "
       "Kustantajannimi : Vilhari Kustantamonnimi : Kirjat Oy Kustant. lyhenne : KO kustant. "
       "paikkakunta: Helsinki Paina ESCiä.",
       "", ""},
      {"the statistics as a whole", Screen::Company, "i{enter}", noSetUp, 2, 5, nullptr, "",
       "Tilastotiedot"},
  };
  for (const FocusCase& c : cases) {
    SCOPED_TRACE(c.what);
    // A picture between the cases, so that a case's first one is shown even when it is the
    // one the case before ended on.
    console.clearScreen();
    console.printText("-");
    console.pollKey();
    terminal = ScriptedTerminal();
    state = startupState();
    c.setUp(state);
    type(c.keys);
    EXPECT_FALSE(runFrom(c.first).has_value()) << "the keys run out at a wait";
    const Focus& focus = terminal.lastFocus();
    EXPECT_EQ(focus.row, c.row);
    EXPECT_EQ(focus.column, c.column);
    if (c.words != nullptr) {
      EXPECT_EQ(utf8FromCp437(focus.words), c.words);
    }
    EXPECT_EQ(utf8FromCp437(focus.typed), c.typed);
    EXPECT_EQ(utf8FromCp437(terminal.lastHeading()), c.heading);
    if (!terminal.lastCursor().visible) {  // a line's cursor is where the typing goes
      EXPECT_EQ(terminal.lastCursor().row, c.row) << "the hidden cursor waits at the focus";
      EXPECT_EQ(terminal.lastCursor().column, c.column);
    }
  }
}

// The statistics are read out whole: every row, not only the first.
TEST_F(ScreenFocus, TheStatisticsAreNamedAsAWhole) {
  type("i{enter}");
  runFrom(Screen::Company);
  const std::string words = utf8FromCp437(terminal.lastFocus().words);
  EXPECT_EQ(words.rfind("Rahaa : 500000 latia. Velka : 1000000 latia.", 0), 0U) << words;
  for (const char* part :
       {"Painokone : Sony II 144bbs", "Arvo :", "sivujen painokap. :", "Paina ESCiä"}) {
    EXPECT_NE(words.find(part), std::string::npos) << part << " in " << words;
  }
}

// The picture is what it was without the focus: naming it draws nothing.
TEST_F(ScreenFocus, NamingTheFocusChangesNoCell) {
  console.locate(5, 5);
  console.printText("abc");
  const ScreenBuffer before = console.screen();
  console.setFocus(5, 5, "abc");
  EXPECT_EQ(console.screen(), before);
  EXPECT_EQ(console.row(), 5);
  EXPECT_EQ(console.column(), 8) << "the print position stays where the text ended";
}

}  // namespace
}  // namespace tv
