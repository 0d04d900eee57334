// The colour of every refusal, question and "Paina ESCiä" line, reached as a player reaches
// it: each screen draws in the colour the one before it left set, so a change of colour on
// one screen shows up on the next.

#include <string>

#include "bank/catalogues.h"
#include "console/text/cp437.h"
#include "support/screen_test.h"

namespace tv {
namespace {

// The table holds colours as the plain numbers that colour() reads back from a cell, hence ints
// here and not Colour values.
constexpr int kRed = 4;
constexpr int kLightGrey = 7;
constexpr int kCyan = 3;

void noMoney(GameState& state) { state.money = 0; }
void noDebt(GameState& state) { state.debt = 0; }
// Makes one purchase draw both refusals. The case answers 4 at the press list, so the last press
// in kPresses has to be the one chosen by 4; the money refusal comes on row 18 and, after a key,
// the same-press refusal on row 19.
void noMoneyAndTheLastPress(GameState& state) {
  state.money = 0;
  state.pressName = std::string(kPresses.back().storedName);
}
// The same pairing for the author list, where the answer is 1 and so the first author in kAuthors
// is the one already hired: rows 17 and 18.
void noMoneyAndTheFirstAuthor(GameState& state) {
  state.money = 0;
  state.authorName = std::string(kAuthors.front().storedName);
}
// Two big-profit years are already counted and this year's profit makes the third, which is what
// brings the promotion once the report's key is pressed.
void aPromotionDue(GameState& state) {
  state.bigProfitCount = 2;
  state.yearProfit = 1100000;
}
// With this money and no debt the report leads on to the completion, which asks for the best
// player's name before its own ESC line.
void theGameDone(GameState& state) {
  state.money = 25000000;
  state.debt = 0;
}

struct Message {
  const char* name;
  Screen first;
  // Changes the startup state before the first screen is shown; null leaves that state as it is.
  void (*prepare)(GameState&);
  const char* keys;  // the script ends while the message waits
  int row;
  int column;
  // UTF-8, as in this source; it is turned into CP437 where its width on the screen is needed.
  const char* text;
  int colour;
};

// clang-format off
const Message kMessages[] = {
    {"company, unknown command", Screen::Company, nullptr, "x{enter}", 11, 30,
     "Tuntematon komento", kLightGrey},
    {"company, leaving the game", Screen::Company, nullptr, "exit{enter}", 9, 15,
     "Oletko varma, että haluat poistua pelistä (k/e)? ", kRed},
    {"form, the way back", Screen::Company, nullptr, "u{enter}", 2, 25,
     "Paina ESCiä palataksesi.", kLightGrey},
    {"form, printing", Screen::Company, nullptr, "u{enter}{up}{enter}", 12, 1,
     "Oletko varma, että haluat painattaa kirjan näillä arvoilla(k/e)?", kRed},
    {"form, no title", Screen::Company, nullptr, "u{enter}{up}{enter}k", 21, 15,
     "Et antanut kirjalle nimeä!!!", kRed},
    {"form, too little money", Screen::Company, noMoney,
     "u{enter}{right}Aarre{enter}{up}{up}{enter}k", 22, 15,
     "Sinulla ei ole tarpeeksi rahaa kirjan painamiseen!!!", kRed},
    {"bank, unknown command", Screen::Company, nullptr, "p{enter}x{enter}", 9, 5,
     "Tuntematon komento", kLightGrey},
    {"bank, repaying more than the debt", Screen::Company, nullptr,
     "p{enter}2{enter}2000000{enter}", 13, 5, "Sinulla ei ole velkaa niin paljon!", kLightGrey},
    {"bank, repaying more than the money", Screen::Company, nullptr,
     "p{enter}2{enter}2000000{enter}x", 14, 5, "Sinulla ei ole rahaa niin paljon!", kLightGrey},
    {"bank, a loan with too much debt", Screen::Company, nullptr, "p{enter}3{enter}1{enter}",
     13, 5, "Sinulla on liikaa vanhoja lainoja!", kLightGrey},
    {"bank, too large a loan", Screen::Company, noDebt, "p{enter}3{enter}2000000{enter}", 14, 5,
     "Et voi ottaa enempää kuin 1000 000 latia!", kLightGrey},
    {"bank, a press without the money", Screen::Company, noMoneyAndTheLastPress,
     "p{enter}4{enter}4{enter}", 18, 1, "Sinulla ei ole tarpeeksi rahaa tähän!", kLightGrey},
    {"bank, the same press", Screen::Company, noMoneyAndTheLastPress,
     "p{enter}4{enter}4{enter}x", 19, 1, "Et voi ostaa samaa painokonetta!", kLightGrey},
    {"bank, an author without the money", Screen::Company, noMoneyAndTheFirstAuthor,
     "p{enter}5{enter}1{enter}", 17, 5, "Sinulla ei ole rahaa tähän!", kLightGrey},
    {"bank, the same author", Screen::Company, noMoneyAndTheFirstAuthor,
     "p{enter}5{enter}1{enter}x", 18, 5, "Et voi palkata samaa kirjailijaa!", kLightGrey},
    {"statistics", Screen::Company, nullptr, "i{enter}", 16, 5, "Paina ESCiä", kRed},
    {"help", Screen::Company, nullptr, "a{enter}", 13, 4, "Paina ESCiä.", kRed},
    {"options", Screen::Title, nullptr, "s", 5, 1, "Paina ESCiä.", kRed},
    {"credits", Screen::Title, nullptr, "t", 17, 1, "Paina ESCiä.", kRed},
    {"best player", Screen::Title, nullptr, "p", 9, 1, "Paina ESCiä.", kRed},
    {"report", Screen::PrintedBookReport, nullptr, "", 18, 1, "Paina ESCiä!!!", kRed},
    // In the colour the report's key loop leaves set.
    {"promotion", Screen::PrintedBookReport, aPromotionDue, "x", 4, 1, "Paina ESCiä!!!", kCyan},
    {"completion", Screen::PrintedBookReport, theGameDone, "xAapo{enter}", 15, 1,
     "Paina ESCiä.", kRed},
};
// clang-format on

class MessageColours : public testing::ScreenTest {};

TEST_F(MessageColours, EachMessageInItsColourAtItsPlace) {
  for (const Message& m : kMessages) {
    SCOPED_TRACE(m.name);
    // State and colour start afresh for each case, but the fixture's files do not: whatever a case
    // writes there is still present for the cases after it.
    state = startupState();
    if (m.prepare != nullptr) m.prepare(state);
    // The console outlives a case and keeps its last colour, so without this a case could pass or
    // fail by its place in the table.
    console.setColour(Colour::LightGrey);
    type(m.keys);
    // An empty result means that the keys ran out at a wait, so the message is still on the
    // screen. A case that runs past its message ends the whole test here, and the later cases are
    // not tried.
    ASSERT_EQ(runFrom(m.first), std::nullopt) << "the message waits for a key";
    // Counts cells, not bytes: "Paina ESCiä" is 12 bytes in UTF-8 but 11 in CP437, one for each
    // column.
    const int length = static_cast<int>(cp437FromUtf8(m.text).size());
    EXPECT_EQ(cells(m.row, m.column, length), m.text);
    EXPECT_EQ(colour(m.row, m.column), m.colour) << "its first letter";
    // For the statistics this is column 5 + 11 - 1 = 15; checking both ends catches a colour that
    // changes within the line.
    EXPECT_EQ(colour(m.row, m.column + length - 1), m.colour) << "its last letter";
  }
}

}  // namespace
}  // namespace tv
