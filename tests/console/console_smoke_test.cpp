/*
 * Checks console printing and line input against keys scripted in advance.
 */
#include "support/screen_test.h"
#include "console/cp437.h"

namespace tv {
namespace {

TEST(ConsoleSmoke, PrintsAndReadsALine) {
  ScriptedTerminal terminal("Helsinki{enter}");
  Console console(terminal);
  console.locate(3, 5);
  console.printText("Säätimet"_cp);
  console.printNumber(1900.0f, LineEnd::Yes);
  // Column 5 leaves four blanks; printNumber adds the space before 1900.
  EXPECT_EQ(testing::rowText(console, 3), "    Säätimet 1900");
  // LineEnd::Yes above puts this prompt on row 4.
  EXPECT_EQ(console.inputText("", InputForm::Question), "Helsinki");
  EXPECT_EQ(testing::rowText(console, 4), "? Helsinki");
}

}  // namespace
}  // namespace tv
