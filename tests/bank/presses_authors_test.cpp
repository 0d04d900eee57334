/*
 * Plays the bank's press and author screens through typed keys and checks what the player sees and
 * what the state holds afterwards. Two tests stop at the prompt to examine the drawn catalogue.
 * The others feed one answer per AnswerCase, with one extra key for each message expected, and
 * check that the screen returns to the bank menu with no key left over. Messages have fixed rows,
 * so the second refusal keeps its place even when the first is absent.
 */
#include <ostream>
#include <string>
#include <string_view>

#include "bank/bank_screen_test.h"

namespace tv {
namespace {

using UpgradeScreen = testing::BankScreen;

TEST_F(UpgradeScreen, PressCatalogueLinesWrapToColumnOneBelowTheirRows) {
  // With no answer given, the input runs out at the prompt. The nullopt means the screen is still
  // waiting, which leaves the complete drawing to be examined.
  EXPECT_EQ(openItem("4", Screen::BankPresses, ""), std::nullopt);
  EXPECT_EQ(row(8), "    4");
  EXPECT_EQ(row(9), "");
  EXPECT_EQ(row(10),
            "1.) Filips acg22    hinta:  7000000 latia. kirjojenpainatuskapasiteetti = 100000");
  EXPECT_EQ(row(11),
            "2.) Filips bbs16   hinta:  6000000 latia. kirjojenpainatuskapasiteetti = 75000");
  EXPECT_EQ(row(12),
            "3.) Higtech 14400  hinta:  3000000 latia. kirjojenpainatuskapasiteetti = 50000");
  EXPECT_EQ(row(13),
            "4.) Sony I 566kb   hinta:  1000000 latia. kirjojenpainatuskapasiteetti = 30000");
  EXPECT_EQ(row(14), "Alkuperäinen = Sony II 144bbs  250000 kirjojenpainatuskapasiteetti = 20000");
  EXPECT_EQ(row(15), "Nykyinen = Sony II 144bbs");
  // Compared as a span of 28 cells, so the five blanks after "latia." are checked as well.
  EXPECT_EQ(cells(16, 1, 28), "Rahasi:  500000  latia.     ");
  EXPECT_EQ(row(17), "Anna koneen numero(1,2,3,4 tai enter=pois)");
  // The cursor rests on the row under the prompt, where the typed number will appear and a first
  // refusal will later cover it.
  EXPECT_EQ(terminal.lastCursor().row, 18);
  EXPECT_EQ(terminal.lastCursor().column, 1);
}

TEST_F(UpgradeScreen, AuthorCatalogueStandsAtColumnFive) {
  // Set to someone other than the starting author, so that the original and current author rows
  // must show different names.
  state.authorName = "Iida Loimuu    ";
  EXPECT_EQ(openItem("5", Screen::BankAuthors, ""), std::nullopt);
  EXPECT_EQ(row(9), "    1.) Uolevi Tarmos     hinta:  500000 latia.");
  EXPECT_EQ(row(10), "    2.) Iida Loimuu      hinta:  300000 latia.");
  EXPECT_EQ(row(11), "    3.) Veikko Haalari   hinta:  200000 latia.");
  EXPECT_EQ(row(12), "    4.) Eemeli K. Sarvi  hinta:  100000 latia.");
  EXPECT_EQ(cells(13, 1, 47), "    Rahasi                 : 500000  latia.    ");
  EXPECT_EQ(row(14), "    Alkuperäinen kirjailija: Aapo Kivirant");
  EXPECT_EQ(row(15), "    Nykyinen kirjailija    : Iida Loimuu");
  EXPECT_EQ(terminal.lastCursor().row, 16);
  EXPECT_EQ(terminal.lastCursor().column, 5);
}

// One answer to an upgrade screen: the messages it shows on the two message rows, each
// waiting for its own key, and the money left.
struct AnswerCase {
  const char* name;
  float money;
  const char* owned;
  const char* typed;
  // An empty message means that refusal is not expected, and it then costs no key either.
  const char* firstMessage;
  const char* secondMessage;
  float moneyAfter;
  const char* ownedAfter;
};

// GoogleTest finds this by argument lookup and prints the case's name in place of the struct's raw
// bytes.
void PrintTo(const AnswerCase& c, std::ostream* out) { *out << c.name; }

// Adds one key for each expected message. The press case "same press and too little money" gives
// "1{enter}xx". A missing message would leave a key unread, and an extra one would run out of keys
// before the bank menu is reached.
std::string keysFor(const AnswerCase& c) {
  const int messages = (*c.firstMessage != '\0') + (*c.secondMessage != '\0');
  return std::string(c.typed) + "{enter}" + std::string(messages, 'x');
}

// GoogleTest accepts no blanks in parameter names, so "one lati short" becomes "one_lati_short".
// Names must stay unique within a suite and otherwise hold only letters, digits and underscores.
std::string caseName(const ::testing::TestParamInfo<AnswerCase>& info) {
  std::string name = info.param.name;
  for (char& ch : name) ch = ch == ' ' ? '_' : ch;
  return name;
}

class PressAnswer : public UpgradeScreen, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(PressAnswer, ShowsEachRefusalAtColumnOne) {
  const AnswerCase& c = GetParam();
  state.money = c.money;
  // Only the name is changed and the capacities keep their startup values, so the same-press
  // refusal here rests on the name.
  state.pressName = c.owned;
  // Bought, refused or unknown, the answer leads back to the bank menu; the screen does not ask
  // again.
  EXPECT_EQ(openItem("4", Screen::BankPresses, keysFor(c)), Screen::Bank);
  EXPECT_EQ(terminal.keysLeft(), 0u);
  // The message is written over the typed number.
  EXPECT_EQ(row(18), *c.firstMessage != '\0' ? c.firstMessage : c.typed);
  // The same-press message belongs on this row even when it is the only one, with the typed number
  // still visible above.
  EXPECT_EQ(row(19), c.secondMessage);
  EXPECT_EQ(state.money, c.moneyAfter);
  EXPECT_EQ(state.pressName, c.ownedAfter);
}

constexpr const char* kStart = "Sony II 144bbs";
constexpr const char* kNotEnoughMoney = "Sinulla ei ole tarpeeksi rahaa tähän!";
constexpr const char* kSamePress = "Et voi ostaa samaa painokonetta!";

// "2.5" and an empty line match no press, so they leave without a message, a wait or a charge.
INSTANTIATE_TEST_SUITE_P(
    Answers, PressAnswer,
    ::testing::Values(
        AnswerCase{"bought", 1000000, kStart, "4", "", "", 0, "Sony I 566kb "},
        AnswerCase{"one lati short", 999999, kStart, "4", kNotEnoughMoney, "", 999999, kStart},
        AnswerCase{"same press", 8000000, "Filips acg22 ", "1", "", kSamePress, 8000000,
                   "Filips acg22 "},
        AnswerCase{"same press and too little money", 100, "Filips acg22 ", "1", kNotEnoughMoney,
                   kSamePress, 100, "Filips acg22 "},
        AnswerCase{"between two presses", 9000000, kStart, "2.5", "", "", 9000000, kStart},
        AnswerCase{"empty line", 9000000, kStart, "", "", "", 9000000, kStart}),
    caseName);

class AuthorAnswer : public UpgradeScreen, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(AuthorAnswer, ShowsEachRefusalAtColumnFive) {
  const AnswerCase& c = GetParam();
  state.money = c.money;
  state.authorName = c.owned;
  EXPECT_EQ(openItem("5", Screen::BankAuthors, keysFor(c)), Screen::Bank);
  EXPECT_EQ(terminal.keysLeft(), 0u);
  // The answer is typed on row 16, so unlike on the press screen the first message covers nothing
  // and its row stays empty when there is no refusal.
  EXPECT_EQ(row(17), c.firstMessage);
  EXPECT_EQ(row(18), c.secondMessage);
  EXPECT_EQ(state.money, c.moneyAfter);
  EXPECT_EQ(state.authorName, c.ownedAfter);
}

constexpr const char* kFirstAuthor = "Aapo Kivirant";
// The four leading blanks are part of the expectation: row() starts at column 1 and the message at
// column 5.
constexpr const char* kNoMoney = "    Sinulla ei ole rahaa tähän!";
constexpr const char* kSameAuthor = "    Et voi palkata samaa kirjailijaa!";

INSTANTIATE_TEST_SUITE_P(
    Answers, AuthorAnswer,
    ::testing::Values(
        AnswerCase{"hired", 500000, kFirstAuthor, "1", "", "", 0, "Uolevi Tarmos  "},
        AnswerCase{"one lati short", 99999, kFirstAuthor, "4", kNoMoney, "", 99999, kFirstAuthor},
        AnswerCase{"same author", 900000, "Veikko Haalari ", "3", "", kSameAuthor, 900000,
                   "Veikko Haalari "},
        AnswerCase{"same author and too little money", 100, "Veikko Haalari ", "3", kNoMoney,
                   kSameAuthor, 100, "Veikko Haalari "},
        AnswerCase{"no such author", 900000, kFirstAuthor, "5", "", "", 900000, kFirstAuthor}),
    caseName);

}  // namespace
}  // namespace tv
