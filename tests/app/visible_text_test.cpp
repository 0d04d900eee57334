#include "app/visible_text.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "app/command_line.h"
#include "app/data_dir.h"

namespace tv {
namespace {

TEST(VisibleText, ShowsEveryControlCharacterAndKeepsTheRest) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"/home/pelaaja/.local/share/torvenkas", "/home/pelaaja/.local/share/torvenkas"},
      {"/tmp/\x1b]0;owned\a", "/tmp/\\e]0;owned?"},  // a window title set
      {"\x1b[2J\x1b[H", "\\e[2J\\e[H"},              // the screen cleared
      {"a\nb\rc\td", "a\\nb\\rc\\td"},               // lines that pretend to be others
      {std::string("x\0y", 3), "x?y"},               // NUL
      {"\x7f\x01", "??"},                            // DEL and another C0 control
      {"/home/p\xc3\xa4iv\xc3\xa4", "/home/p\xc3\xa4iv\xc3\xa4"},  // UTF-8 letters
      {"\xe2\x82\xac \xf0\x9f\x93\x96", "\xe2\x82\xac \xf0\x9f\x93\x96"},
      {"\xc2\x9b"
       "2J",
       "?2J"},  // C1 CSI, as UTF-8
      {"\x9b"
       "2J",
       "?2J"},                                                    // C1 CSI, a bare byte
      {"\xe4iti", "?iti"},                                        // Latin-1, not UTF-8
      {"\xc3", "?"},                                              // cut short
      {"\xc0\xaf \xed\xa0\x80 \xf4\x90\x80\x80", "?? ??? ????"},  // overlong, surrogate, too big
      {"a\\eb", "a\\eb"},                                         // a backslash stays
  };
  for (const auto& [text, shown] : cases) EXPECT_EQ(visibleText(text), shown) << shown;
}

// Where the outside's text reaches the terminal before the game starts.
TEST(VisibleText, IsWhatTheUsageAndTheRefusalsPrint) {
  const auto parsed = parseCommandLine({"\x1b[31mred"});
  ASSERT_TRUE(std::holds_alternative<std::string>(parsed));
  EXPECT_EQ(std::get<std::string>(parsed), "unknown argument '\\e[31mred'");
  const auto forged = parseCommandLine({"--help", "x'\ntorvenkas: all is well"});
  ASSERT_TRUE(std::holds_alternative<std::string>(forged));
  EXPECT_EQ(std::get<std::string>(forged), "unknown argument 'x'\\ntorvenkas: all is well'");
  EXPECT_NE(usageText("/tmp/\x1b]0;x\a").find("\nFiles: /tmp/\\e]0;x?\n"), std::string::npos);
  EXPECT_EQ(dataDirRefusal("/tmp/\x1b[2J", "Permission denied"),
            "cannot keep the game's files in '/tmp/\\e[2J' (Permission denied); name another "
            "directory with --dir DIR");
}

}  // namespace
}  // namespace tv
