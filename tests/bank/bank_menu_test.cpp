/*
 * Plays the bank's menu and its account, repayment and loan items with scripted keys, then checks
 * the rows, cursor, colours, next screen and balances they leave. Keys are typed before a screen
 * is shown; the result is the screen to go to, or nothing when the keys run out at a wait. The
 * items draw below the menu, so tests reach them through it and expect its rows to remain.
 * Repayment and loan share one table type and one check, which differ just in the command, the
 * question and the expected refusals.
 */
#include <ostream>
#include <string>
#include <string_view>

#include "bank/bank_screen_test.h"

namespace tv {
namespace {

using BankScreen = testing::BankScreen;

TEST_F(BankScreen, MenuShowsItsFiveItemsAndReadsAtRowEight) {
  EXPECT_EQ(showScreen(Screen::Bank), std::nullopt);
  EXPECT_EQ(row(1), std::string(34, ' ') + "Pankki");
  // cells() compares a fixed stretch with its trailing blanks, here 23 columns of text and 2
  // blanks, while row() gives the line without them.
  EXPECT_EQ(cells(3, 1, 25), "    1.) Katso tilit&ym.  ");
  EXPECT_EQ(row(4), "    2.) Maksa velkoja");
  EXPECT_EQ(cells(5, 1, 21), "    3.) Ota lainaa   ");
  EXPECT_EQ(row(6), "    4.) Osta uusi painatuskone");
  EXPECT_EQ(row(7), "    5.) Palkkaa kirjailija");
  EXPECT_EQ(row(8), "");
  EXPECT_EQ(terminal.lastCursor().row, 8);
  EXPECT_EQ(terminal.lastCursor().column, 5);
  // The title follows 34 blanks, so column 35 is its first letter; the items follow 4, so theirs
  // is column 5.
  EXPECT_EQ(colour(1, 35), 7);
  EXPECT_EQ(colour(7, 5), 7);
}

// The blanks around " 3 " show that a command is trimmed before it is compared.
TEST_F(BankScreen, CommandsLeadToTheirItems) {
  const std::pair<const char*, Screen> cases[] = {
      {"1", Screen::BankAccounts}, {"2", Screen::BankRepayment}, {" 3 ", Screen::BankLoan},
      {"4", Screen::BankPresses},  {"5", Screen::BankAuthors},   {"exit", Screen::Company},
  };
  for (const auto& [command, next] : cases) {
    SCOPED_TRACE(command);
    type(std::string(command) + "{enter}");
    EXPECT_EQ(showScreen(Screen::Bank), next);
    // No key may be left over: a known command goes on at once, without waiting for another key.
    EXPECT_EQ(terminal.keysLeft(), 0u);
  }
}

// Commands are matched whole and by case: "EXIT" is not "exit", and "11" is not taken for "1". The
// x after the command answers the message.
TEST_F(BankScreen, UnknownCommandWaitsForAKeyThenTheMenuIsDrawnAfresh) {
  for (const char* command : {"EXIT", "Exit", "6", "11", "p"}) {
    SCOPED_TRACE(command);
    type(std::string(command) + "{enter}x");
    EXPECT_EQ(showScreen(Screen::Bank), Screen::Bank);
    EXPECT_EQ(terminal.keysLeft(), 0u);
    EXPECT_EQ(row(9), "    Tuntematon komento");
    // No keys are left for this second showing, so it stops at the prompt and the cleared rows 8
    // and 9 can be read.
    EXPECT_EQ(showScreen(Screen::Bank), std::nullopt);
    EXPECT_EQ(row(8), "");
    EXPECT_EQ(row(9), "");
  }
}

// Neither a bare Enter nor a line of blanks counts as an unknown command: no message appears and
// the cursor returns to row 8, column 5.
TEST_F(BankScreen, EmptyLineIsReadAgainInPlace) {
  type("{enter}   {enter}");
  EXPECT_EQ(showScreen(Screen::Bank), std::nullopt);
  EXPECT_EQ(terminal.lastCursor().row, 8);
  EXPECT_EQ(terminal.lastCursor().column, 5);
  EXPECT_EQ(row(9), "");
  type("{enter}3{enter}");
  EXPECT_EQ(showScreen(Screen::Bank), Screen::BankLoan);
  // The 3 stands on row 8 although an Enter came before it, so the empty line did not move the
  // prompt down.
  EXPECT_EQ(row(8), "    3");
  EXPECT_EQ(row(9), "");
}

TEST_F(BankScreen, AccountViewShowsTheAccountsBelowTheMenu) {
  // A half that a float holds exactly, so the row must show the fraction, while the whole sums
  // around it are printed without a decimal point.
  state.debtPaid = 250000.5f;
  EXPECT_EQ(openItem("1", Screen::BankAccounts, ""), std::nullopt);
  EXPECT_EQ(row(7), "    5.) Palkkaa kirjailija");
  EXPECT_EQ(cells(9, 1, 30), "    Raha : 500000  latia.     ");
  EXPECT_EQ(row(10), "    Velat: 1000000  latia.");
  EXPECT_EQ(row(11), "    Maksetut velat: 250000.5  latia.");
  EXPECT_EQ(row(12), "    Painokoneen nimi: Sony II 144bbs");
  EXPECT_EQ(row(13), "    Painokoneen kapasiteetti: 20000  kirjaa.");
  type("x");
  EXPECT_EQ(showScreen(Screen::BankAccounts), Screen::Bank);
  EXPECT_EQ(terminal.keysLeft(), 0u);
}

// One typed amount: the messages it shows, each waiting for its own key, and the account
// after it.
struct AmountCase {
  const char* name;
  // The debt before the item is opened. The money is not set by a case and stays at the startup
  // state's 500000.
  float debt;
  const char* typed;
  // The whole expected row, leading blanks included; an empty string means that no message is
  // shown there, and messagesOf() relies on that.
  const char* row13;
  const char* row14;
  float moneyAfter;
  float debtAfter;
};

// GoogleTest finds this by the type's namespace and prints the case's name in a failure instead of
// the bytes of the struct.
void PrintTo(const AmountCase& c, std::ostream* out) { *out << c.name; }

// Each comparison adds 0 or 1, so "over both" gives 2 and "paid" gives 0.
int messagesOf(const AmountCase& c) { return (*c.row13 != '\0') + (*c.row14 != '\0'); }

// Types the amount into the item, answers each message with a key, and checks the rows the
// item leaves and the money and debt after it.
class AmountScreen : public BankScreen, public ::testing::WithParamInterface<AmountCase> {
 protected:
  // The item must use up precisely the keys given. For "over both" they are 2000000, Enter and
  // "xx"; a missing message would leave an x over, and an extra one would keep the item from
  // returning to the menu.
  void checkItem(std::string_view command, Screen item, std::string_view question) {
    const AmountCase& c = GetParam();
    state.debt = c.debt;
    const std::string keys = std::string(c.typed) + "{enter}" + std::string(messagesOf(c), 'x');
    EXPECT_EQ(openItem(command, item, keys), Screen::Bank);
    EXPECT_EQ(terminal.keysLeft(), 0u);
    EXPECT_EQ(row(11), "    " + std::string(question));
    // The prompt's question mark and blank fill columns 5 and 6, so the typed text begins at
    // column 7.
    const std::string answer = "? " + std::string(c.typed);
    EXPECT_EQ(cells(12, 5, int(answer.size())), answer);
    EXPECT_EQ(row(13), c.row13);
    EXPECT_EQ(row(14), c.row14);
    EXPECT_EQ(state.money, c.moneyAfter);
    EXPECT_EQ(state.debt, c.debtAfter);
  }
};

// A class of its own for each item, so that each gets its own table of amounts.
class RepaymentScreen : public AmountScreen {};

// The two limits are tested separately, and both messages can come in one go: 2000000 is over the
// debt of 1000000 and over the money of 500000.
TEST_P(RepaymentScreen, ShowsEachRefusalOnItsRow) {
  checkItem("2", Screen::BankRepayment, "Paljonko haluat maksaa velkoja?");
}

constexpr const char* kNoDebtThatLarge = "    Sinulla ei ole velkaa niin paljon!";
constexpr const char* kNoMoneyThatLarge = "    Sinulla ei ole rahaa niin paljon!";

// GoogleTest takes only letters, digits and underscores in these names, so "over both" becomes
// "over_both".
std::string amountCaseName(const ::testing::TestParamInfo<AmountCase>& info) {
  std::string name = info.param.name;
  for (char& ch : name) ch = ch == ' ' ? '_' : ch;
  return name;
}

// A paid 300000 comes off both sums: 500000 to 200000 and 1000000 to 700000. An empty answer and
// -0.5 change nothing and show no message.
INSTANTIATE_TEST_SUITE_P(
    Amounts, RepaymentScreen,
    ::testing::Values(
        AmountCase{"over both", 1000000, "2000000", kNoDebtThatLarge, kNoMoneyThatLarge, 500000,
                   1000000},
        AmountCase{"over the money", 1000000, "600000", "", kNoMoneyThatLarge, 500000, 1000000},
        AmountCase{"over the debt", 100000, "200000", kNoDebtThatLarge, "", 500000, 100000},
        AmountCase{"paid", 1000000, "300000", "", "", 200000, 700000},
        AmountCase{"nothing", 1000000, "", "", "", 500000, 1000000},
        AmountCase{"negative fraction", 1000000, "-0.5", "", "", 500000, 1000000}),
    amountCaseName);

TEST_F(BankScreen, RepaymentShowsDebtAndMoney) {
  EXPECT_EQ(openItem("2", Screen::BankRepayment, ""), std::nullopt);
  EXPECT_EQ(cells(9, 1, 44), "    Sinulla on velkaa:  1000000  latia.     ");
  EXPECT_EQ(row(10), "    Sinulla on rahaa :  500000  latia.");
  EXPECT_EQ(terminal.lastCursor().row, 12);
  EXPECT_EQ(terminal.lastCursor().column, 7);
}

class LoanScreen : public AmountScreen {};

// Unlike repayment, the loan stops at its first refusal: with a debt of 1000000, asking for
// 2000000 shows the old-loans message and not the size limit.
TEST_P(LoanScreen, ShowsTheFirstRefusalOnly) {
  checkItem("3", Screen::BankLoan, "Paljonko pyydät lainaa?");
}

constexpr const char* kTooMuchDebt = "    Sinulla on liikaa vanhoja lainoja!";
constexpr const char* kTooLarge = "    Et voi ottaa enempää kuin 1000 000 latia!";

// The limit itself is allowed: 1000000 is granted and added to money and debt alike, giving
// 1500000 each, while 1000001 is refused. A negative amount changes nothing, without a message.
INSTANTIATE_TEST_SUITE_P(
    Amounts, LoanScreen,
    ::testing::Values(AmountCase{"too much debt", 1000000, "5", kTooMuchDebt, "", 500000, 1000000},
                      AmountCase{"too much debt and too large", 1000000, "2000000", kTooMuchDebt,
                                 "", 500000, 1000000},
                      AmountCase{"too large", 500000, "1000001", "", kTooLarge, 500000, 500000},
                      AmountCase{"granted", 500000, "1000000", "", "", 1500000, 1500000},
                      AmountCase{"negative", 200000, "-5", "", "", 500000, 200000}),
    amountCaseName);

TEST_F(BankScreen, LoanIsDrawnInLightGreyWhateverColourWasSet) {
  type("3{enter}");
  ASSERT_EQ(showScreen(Screen::Bank), Screen::BankLoan);
  // Set between the menu and the item, so the light grey below must come from the loan screen
  // itself and not from the menu.
  console.setColour(Colour::Red);
  EXPECT_EQ(showScreen(Screen::BankLoan), std::nullopt);
  EXPECT_EQ(cells(9, 1, 43), "    Sinulla on velkaa:  1000000  latia.    ");
  EXPECT_EQ(row(10), "    Sinulla on rahaa :  500000  latia.");
  EXPECT_EQ(colour(9, 5), 7);
  EXPECT_EQ(colour(11, 5), 7);
}

}  // namespace
}  // namespace tv
