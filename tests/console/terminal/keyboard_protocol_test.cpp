/*
 * Feeds KeyboardQueryAnswers what a terminal may send while its answers are awaited, and checks
 * which bytes are taken as answers and which are handed back as typed. The device attributes end
 * the wait, so finished follows them alone. Each case is read whole and then a byte at a time,
 * with the same results expected.
 */
#include "console/terminal/keyboard_protocol.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace tv {
namespace {

struct Case {
  const char* what;
  std::string_view sent;  // what the terminal sends while the game waits for the answers
  bool finished;
  // True only if the protocol's answer comes before the device attributes. A later one, as in
  // "\x1b[?6c\x1b[?0u", leaves this false but is still kept out of typed.
  bool protocol;
  std::string_view typed;
};

// clang-format off
const std::vector<Case> kCases = {
    {"the protocol's answer, then the device attributes", "\x1b[?0u\x1b[?62;22c", true, true, ""},
    {"the device attributes alone", "\x1b[?1;2c", true, false, ""},
    {"the protocol's answer after the device attributes", "\x1b[?6c\x1b[?0u", true, false, ""},
    {"no answer yet", "", false, false, ""},
    {"keys typed before, between and after the answers",
     "ab\x1bOA\x1b[?1ux\x1b\x1b[?62cq", true, true, "ab\x1bOAx\x1bq"},
    {"Alt+[ before an answer", "\x1b[\x1b[?0u\x1b[?62c", true, true, "\x1b["},
    {"sequences like an answer that are not one", "\x1b[?1;2x\x1b[1u\x1b[?c", true, false,
     "\x1b[?1;2x\x1b[1u"},
    {"the wait ending inside an answer", "\x1b[?0u\x1b[?6", false, true, "\x1b[?6"},
    {"a lone Esc at the end", "\x1b[?1c\x1b", true, false, "\x1b"},
};
// clang-format on

void expectRead(const Case& c, KeyboardQueryAnswers& answers, const char* how) {
  EXPECT_EQ(answers.finished(), c.finished) << c.what << how;
  EXPECT_EQ(answers.protocolThere(), c.protocol) << c.what << how;
  // An answer begun but not completed, such as "\x1b[?6", comes back here with the typed keys.
  EXPECT_EQ(answers.takeTyped(), c.typed) << c.what << how;
}

TEST(KeyboardQueryAnswers, TakesTheAnswersOutAndKeepsTheKeysTypedMeanwhile) {
  for (const Case& c : kCases) {
    KeyboardQueryAnswers whole;
    whole.feed(c.sent);
    expectRead(c, whole, " (in one read)");
    KeyboardQueryAnswers byteByByte;
    for (std::size_t i = 0; i < c.sent.size(); ++i) byteByByte.feed(c.sent.substr(i, 1));
    expectRead(c, byteByByte, " (a byte at a time)");
  }
}

}  // namespace
}  // namespace tv
