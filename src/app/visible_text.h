#pragma once
// Text from outside the game (an argument, an environment variable, a path) made safe to
// print on the player's terminal before the game has it: every control character is shown
// instead of sent, so an escape sequence in it cannot move the cursor, change the colours or
// set the window's title.

#include <string>
#include <string_view>

namespace tv {

// Escape, line feed, carriage return and tab as \e, \n, \r and \t; any other control byte,
// a C1 control and a byte that is no part of a UTF-8 character as ?. Printable text, UTF-8
// letters included, stays as it is.
std::string visibleText(std::string_view text);

}  // namespace tv
