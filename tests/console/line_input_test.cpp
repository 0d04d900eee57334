/*
 * Checks how a typed line becomes an answer, first in the two parsers and then at the console. The
 * parsers return either a value or an error, and tables of lines pin down which. The console tests
 * queue keys in a scripted terminal, ask for a text or a number, and compare the answer, the
 * screen rows and the cursor. A refused line costs extra rows and is asked again, so the expected
 * row numbers follow from the answers typed before.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <optional>
#include <string>
#include <variant>

#include "console/console.h"
#include "console/scripted_terminal.h"
#include "console/text/answer_parse.h"
#include "console/text/cp437.h"
#include "support/screen_test.h"

namespace tv {
namespace {

using testing::colourAt;
using testing::rowText;

struct TextCase {
  std::string line;
  std::optional<std::string> value;  // nothing: refused
};

TEST(ParseTextAnswer, Cases) {
  // Blanks around the answer go, blanks inside quotes stay. An unquoted comma refuses the line,
  // and so does anything but spaces after a closing quote.
  const TextCase cases[] = {
      {"Helsinki", "Helsinki"},
      {"  Helsinki  ", "Helsinki"},
      {"\t Helsinki", "Helsinki"},
      {"Uusi Kustannus Oy", "Uusi Kustannus Oy"},
      {"", ""},
      {"    ", ""},
      {"\"\"", ""},
      {"\"Oulu, Kemi\"", "Oulu, Kemi"},
      {"  \"  keskellä  \"  ", "  keskellä  "},
      {"\"avoin, loppu", "avoin, loppu"},  // no closing quote: the rest of the line
      {std::string("Säätimet"_cp), std::string("Säätimet"_cp)},
      {"Oulu, Kemi", std::nullopt},
      {",", std::nullopt},
      {"\"Oulu\" Kemi", std::nullopt},
      {"\"Oulu\",", std::nullopt},
  };
  for (const auto& c : cases) {
    const auto answer = parseTextAnswer(c.line);
    if (c.value) {
      // Must stop the test here, since std::get throws when the variant holds an error.
      ASSERT_TRUE(std::holds_alternative<std::string>(answer)) << "[" << c.line << "]";
      EXPECT_EQ(std::get<std::string>(answer), *c.value) << "[" << c.line << "]";
    } else {
      // Shows only that no text came back; which error it was is left open.
      EXPECT_EQ(std::get_if<std::string>(&answer), nullptr) << "[" << c.line << "]";
    }
  }
}

struct NumberCase {
  std::string line;
  // Variants compare equal only when they hold the same alternative and the same value, so
  // Overflow passes neither for Invalid nor for a number.
  std::variant<float, AnswerError> answer;
};

TEST(ParseNumberAnswer, Cases) {
  // Stricter than the file reader: "12a" is refused instead of read as 12, and 1e39 is an overflow
  // instead of FLT_MAX. Too small a number is still no error but 0. Spaces are dropped even
  // between digits, so " - 2 . 5 " is -2.5.
  const NumberCase cases[] = {
      {"", 0.0f},
      {"   ", 0.0f},
      {"42", 42.0f},
      {"  42  ", 42.0f},
      {"1 000 000", 1000000.0f},
      {"-2.5", -2.5f},
      {"+3", 3.0f},
      {" - 2 . 5 ", -2.5f},
      {"1E3", 1000.0f},
      {"1e3", 1000.0f},
      {"1D3", 1000.0f},
      {"2.5E-2", 0.025f},
      {"1d+2", 100.0f},
      {".5", 0.5f},
      {"5.", 5.0f},
      {"0.1", 0.1f},
      {"16777217", 16777216.0f},  // the nearest single value
      {"3.4028235E38", FLT_MAX},
      {"1E-50", 0.0f},
      {"1E-400", 0.0f},
      {"abc", AnswerError::Invalid},
      {"12a", AnswerError::Invalid},
      {"1,5", AnswerError::Invalid},
      {"1000,", AnswerError::Invalid},
      {"1.2.3", AnswerError::Invalid},
      {"1E", AnswerError::Invalid},
      {"E3", AnswerError::Invalid},
      {"-", AnswerError::Invalid},
      {".", AnswerError::Invalid},
      {"--1", AnswerError::Invalid},
      {"1E3.5", AnswerError::Invalid},
      {"0x10", AnswerError::Invalid},
      {"1\t0", AnswerError::Invalid},  // only spaces are dropped inside a number
      {"\t 10", 10.0f},
      {"10\t", AnswerError::Invalid},
      {"inf", AnswerError::Invalid},
      {"nan", AnswerError::Invalid},
      {"1e39", AnswerError::Overflow},
      {"-1E39", AnswerError::Overflow},
      {"1D400", AnswerError::Overflow},
      {"4E38", AnswerError::Overflow},
      {"1" + std::string(40, '0'), AnswerError::Overflow},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(parseNumberAnswer(c.line), c.answer) << "[" << c.line << "]";
  }
}

class LineInput : public ::testing::Test {
 protected:
  LineInput() : console(terminal) {
    console.setLineMode(LineMode::Rows50);
    // Also puts the cursor at row 1, column 1, where the tests without a locate start.
    console.clearScreen();
  }
  std::string row(int r) const { return rowText(console, r); }
  void expectCursor(int r, int c) const {
    EXPECT_EQ(console.row(), r);
    EXPECT_EQ(console.column(), c);
  }
  // Declared before the console, which is built on it: members are constructed in this order and
  // destroyed in reverse.
  ScriptedTerminal terminal;
  Console console;
};

TEST_F(LineInput, TextAnswerIsTrimmedAndEchoed) {
  terminal.add("  Helsinki  {enter}");
  console.setColour(Colour::Red);
  console.locate(5, 10);
  EXPECT_EQ(console.inputText("Kaupunki", InputForm::Question), "Helsinki");
  EXPECT_EQ(row(5), std::string(9, ' ') + "Kaupunki?   Helsinki");
  // The prompt fills columns 10 to 17, "? " takes 18 and 19, and the two typed spaces 20 and 21,
  // so the H is in column 22. The spaces are trimmed from the answer but stay on the screen.
  EXPECT_EQ(colourAt(console, 5, 22), 4);  // the typed "H"
  expectCursor(6, 1);
}

TEST_F(LineInput, PlainFormAddsNothingToThePrompt) {
  terminal.add("Oulu{enter}");
  console.locate(3, 1);
  EXPECT_EQ(console.inputText("Nimi: ", InputForm::Plain), "Oulu");
  EXPECT_EQ(row(3), "Nimi: Oulu");
}

TEST_F(LineInput, QuotedTextMayHoldAComma) {
  terminal.add("\"Oulu, Kemi\"{enter}");
  EXPECT_EQ(console.inputText("", InputForm::Question), "Oulu, Kemi");
}

TEST_F(LineInput, RefusedAnswerIsAskedAgainOnTheNextRow) {
  terminal.add("Oulu, Kemi{enter}\"Oulu\" x{enter}Oulu{enter}");
  // Only the first prompt starts at column 30; after a refusal the prompt is written again from
  // column 1.
  console.locate(10, 30);
  EXPECT_EQ(console.inputText("Nimi", InputForm::Question), "Oulu");
  EXPECT_EQ(row(10), std::string(29, ' ') + "Nimi? Oulu, Kemi");
  EXPECT_EQ(row(11), "Redo from start");
  EXPECT_EQ(row(12), "Nimi? \"Oulu\" x");
  EXPECT_EQ(row(13), "Redo from start");
  EXPECT_EQ(row(14), "Nimi? Oulu");
  expectCursor(15, 1);
}

TEST_F(LineInput, EmptyLinesGiveEmptyTextAndZero) {
  terminal.add("{enter}{enter}");
  EXPECT_EQ(console.inputText("", InputForm::Question), "");
  EXPECT_EQ(console.inputNumber("", InputForm::Question), 0.0f);
  expectCursor(3, 1);
}

TEST_F(LineInput, NumberAnswers) {
  terminal.add("1 000 000{enter}-2.5{enter}1D3{enter}");
  EXPECT_EQ(console.inputNumber("", InputForm::Question), 1000000.0f);
  EXPECT_EQ(console.inputNumber("", InputForm::Question), -2.5f);
  EXPECT_EQ(console.inputNumber("", InputForm::Question), 1000.0f);
}

TEST_F(LineInput, RefusedNumbersAndOverflow) {
  terminal.add("kymmenen{enter}1,5{enter}1e39{enter}15{enter}");
  console.locate(1, 1);
  EXPECT_EQ(console.inputNumber("Summa", InputForm::Question), 15.0f);
  EXPECT_EQ(row(1), "Summa? kymmenen");
  EXPECT_EQ(row(2), "Redo from start");
  EXPECT_EQ(row(3), "Summa? 1,5");
  EXPECT_EQ(row(4), "Redo from start");
  EXPECT_EQ(row(5), "Summa? 1e39");
  // An overflow takes two message rows where other refusals take one, which moves the last prompt
  // to row 8.
  EXPECT_EQ(row(6), "Overflow");
  EXPECT_EQ(row(7), "Redo from start");
  EXPECT_EQ(row(8), "Summa? 15");
}

TEST_F(LineInput, AtMost255CharactersAreTaken) {
  // The last 45 characters are dropped, yet the enter after them still counts. The 255 taken fill
  // three rows of 80 and 15 columns of row 4.
  terminal.add(std::string(300, 'a') + "{enter}");
  console.locate(1, 1);
  EXPECT_EQ(console.inputText("", InputForm::Plain), std::string(255, 'a'));
  EXPECT_EQ(row(3), std::string(80, 'a'));
  EXPECT_EQ(row(4), std::string(15, 'a'));
  expectCursor(5, 1);
}

TEST_F(LineInput, LineThatFillsItsRowLeavesNoEmptyRow) {
  terminal.add(std::string(78, 'b') + "{enter}x{enter}");
  console.locate(1, 1);
  EXPECT_EQ(console.inputText("", InputForm::Question), std::string(78, 'b'));
  // "? " and 78 letters fill all 80 columns. The enter must not add a second line feed to the
  // wrap, or the next prompt would stand on row 3.
  expectCursor(2, 1);
  EXPECT_EQ(console.inputText("", InputForm::Question), "x");
  EXPECT_EQ(row(2), "? x");
}

TEST_F(LineInput, BackspaceErasesTypedCharacters) {
  struct BackspaceCase {
    const char* keys;
    int column;  // where the prompt starts on row 1
    const char* answer;
    const char* row1;
    const char* row2;
  };
  // In the last case "? " is in columns 76 and 77 and a, b, c in 78 to 80, so d lands on row 2.
  // Three backspaces leave the a, and x takes column 79. Backspaces beyond the typed text do
  // nothing.
  const BackspaceCase cases[] = {
      {"Helx{bs}sinki{enter}", 1, "Helsinki", "? Helsinki", ""},
      {"{bs}{bs}ab{bs}{bs}{bs}c{enter}", 1, "c", "? c", ""},  // the prompt stays
      // back across a row boundary: "d" wrapped to row 2, then d, c and b are erased
      {"abcd{bs}{bs}{bs}x{enter}", 76, "ax",
       "                                                                           ? ax", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    // Row 2 is expected empty, so nothing of an earlier case may remain.
    console.clearScreen();
    terminal.add(c.keys);
    console.locate(1, c.column);
    EXPECT_EQ(console.inputText("", InputForm::Question), c.answer);
    EXPECT_EQ(row(1), c.row1);
    EXPECT_EQ(row(2), c.row2);
  }
}

TEST_F(LineInput, CursorIsShownAtTheEndOfTheTypedText) {
  terminal.add("ab");
  console.locate(7, 4);
  // There is no enter, so the script runs out while the console waits and the last cursor shown
  // can be examined. The prompt takes columns 4 and 5 and "ab" 6 and 7, which puts the cursor at
  // 8.
  EXPECT_THROW(console.inputText("", InputForm::Question), ScriptEnded);
  const CursorView& cursor = terminal.lastCursor();
  EXPECT_EQ(cursor.row, 7);
  EXPECT_EQ(cursor.column, 8);
  EXPECT_TRUE(cursor.visible);
}

TEST_F(LineInput, CtrlCBreaksTheProgramAfterAKey) {
  for (const bool number : {false, true}) {
    SCOPED_TRACE(number ? "number" : "text");
    console.clearScreen();
    // The x is the key that the message after the break waits for; the program ends only once it
    // is read.
    terminal.add("ab{ctrl-c}x");
    console.locate(4, 1);
    const auto ask = [&] {
      if (number) {
        console.inputNumber("", InputForm::Question);
      } else {
        console.inputText("", InputForm::Question);
      }
    };
    EXPECT_THROW(ask(), ProgramEnded);
    EXPECT_EQ(row(4), "? ab*Break*");
    EXPECT_EQ(row(5), "Hit any key to return to system");
    EXPECT_EQ(terminal.keysLeft(), 0u);  // the key that ends it was read
  }
  terminal.add("{ctrl-c}");
  // With no key after the break, the wait itself runs out of script, so ScriptEnded comes instead
  // of ProgramEnded.
  EXPECT_THROW(console.inputText("", InputForm::Question), ScriptEnded);  // still waiting
}

}  // namespace
}  // namespace tv
