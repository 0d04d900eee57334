#pragma once

#include <string>
#include <string_view>

#include "support/screen_test.h"

namespace tv::testing {

// Types the bank command and runs the menu into the item it opens; then the item itself,
// with `answers` as the keys it gets.
class BankScreen : public ScreenTest {
 protected:
  std::optional<Screen> openItem(std::string_view command, Screen item, std::string_view answers) {
    type(std::string(command) + "{enter}");
    EXPECT_EQ(showScreen(Screen::Bank), item);
    type(answers);
    return showScreen(item);
  }
};

}  // namespace tv::testing
