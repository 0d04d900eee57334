#include "game/lock_wait_notice.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/files/text_file.h"
#include "console/scripted_terminal.h"
#include "support/other_copy.h"
#include "support/screen_test.h"
#include "support/temp_dir.h"

namespace tv {
namespace {

// Keeps one row of every picture it is shown.
class RowRecordingTerminal : public ScriptedTerminal {
 public:
  explicit RowRecordingTerminal(int row) : row_(row) {}
  void show(const ScreenBuffer& screen, const CursorView& cursor, const Focus& focus) override {
    ScriptedTerminal::show(screen, cursor, focus);
    std::string text;
    for (int column = 1; column <= kColumns; ++column)
      text += static_cast<char>(screen.at(row_, column).ch);
    shownRows.push_back(text.substr(0, text.find_last_not_of(' ') + 1));
  }
  std::vector<std::string> shownRows;

 private:
  int row_;
};

// A save that waits for another copy: the notice is shown while it waits, at once, and the
// row is blank again afterwards with the cursor where the screen left it.
TEST(LockWaitNotice, IsShownWhileAWriteWaitsForAnotherCopyAndGoesAfter) {
  testing::TempDir dir;
  RowRecordingTerminal terminal(6);
  Console console(terminal);
  console.locate(5, 1);
  console.printText("Tallennuksen nimi: Uusi", LineEnd::Yes);
  {
    const LockWaitNotice notice(console, 6);
    testing::OtherCopyWriting other(dir.path(), kLockWaitNotice * 3);
    ASSERT_TRUE(other.holding());
    TextFileWriter out(dir.path(), "save001.kts");
    out.writeLine({"Uusi"});
    EXPECT_FALSE(out.commit());
  }
  EXPECT_EQ(terminal.shownRows, std::vector<std::string>{std::string(kLockWaitText)});
  EXPECT_EQ(testing::rowText(console, 6), "");
  EXPECT_EQ(testing::rowText(console, 5), "Tallennuksen nimi: Uusi");
  EXPECT_EQ(console.row(), 6);
  EXPECT_EQ(console.column(), 1);
  // Once the notice is gone, a wait is heard of by no one.
  terminal.shownRows.clear();
  {
    testing::OtherCopyWriting other(dir.path(), kLockWaitNotice * 3);
    TextFileWriter out(dir.path(), "save001.kts");
    out.writeLine({"Uusi"});
    EXPECT_FALSE(out.commit());
  }
  EXPECT_TRUE(terminal.shownRows.empty());
}

}  // namespace
}  // namespace tv
