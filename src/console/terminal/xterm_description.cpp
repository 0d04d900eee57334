// xterm's description (xterm-256color) written out by hand, for terminals that have no
// terminfo to read it from and for the tests.

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "console/terminal/terminal_description.h"
#include "console/text/cp437.h"

namespace tv {

namespace {

// Pairs a terminfo capability name with the bytes xterm sends for that key. Both views point at
// string literals, so they stay valid for the whole run.
struct Sequence {
  std::string_view capability;
  std::string_view bytes;
};

// xterm's keys with the keypad on, by their terminfo names; the function keys are made below.
// clang-format off
constexpr std::array kXtermKeys = {
    Sequence{"kcuu1", "\x1bOA"},    Sequence{"kri", "\x1b[1;2A"},  Sequence{"kUP", "\x1b[1;2A"},
    Sequence{"kcud1", "\x1bOB"},    Sequence{"kind", "\x1b[1;2B"}, Sequence{"kDN", "\x1b[1;2B"},
    Sequence{"kcub1", "\x1bOD"},    Sequence{"kLFT", "\x1b[1;2D"},
    Sequence{"kcuf1", "\x1bOC"},    Sequence{"kRIT", "\x1b[1;2C"},
    Sequence{"kpp", "\x1b[5~"},     Sequence{"kPRV", "\x1b[5;2~"}, Sequence{"ka3", "\x1bOy"},
    Sequence{"knp", "\x1b[6~"},     Sequence{"kNXT", "\x1b[6;2~"}, Sequence{"kc3", "\x1bOs"},
    Sequence{"khome", "\x1bOH"},    Sequence{"kHOM", "\x1b[1;2H"}, Sequence{"ka1", "\x1bOw"},
    Sequence{"kend", "\x1bOF"},     Sequence{"kEND", "\x1b[1;2F"}, Sequence{"kc1", "\x1bOq"},
    Sequence{"kich1", "\x1b[2~"},   Sequence{"kIC", "\x1b[2;2~"},
    Sequence{"kdch1", "\x1b[3~"},   Sequence{"kDC", "\x1b[3;2~"},
    Sequence{"kb2", "\x1bOu"},      Sequence{"kcbt", "\x1b[Z"},    Sequence{"kent", "\x1bOM"},
    Sequence{"kUP5", "\x1b[1;5A"},  Sequence{"kDN5", "\x1b[1;5B"},
    Sequence{"kLFT5", "\x1b[1;5D"}, Sequence{"kRIT5", "\x1b[1;5C"},
    Sequence{"kHOM5", "\x1b[1;5H"}, Sequence{"kEND5", "\x1b[1;5F"},
    Sequence{"kPRV5", "\x1b[5;5~"}, Sequence{"kNXT5", "\x1b[6;5~"},
    Sequence{"kIC5", "\x1b[2;5~"},  Sequence{"kDC5", "\x1b[3;5~"},
    Sequence{"kUP3", "\x1b[1;3A"},  Sequence{"kDN3", "\x1b[1;3B"},
    Sequence{"kLFT3", "\x1b[1;3D"}, Sequence{"kRIT3", "\x1b[1;3C"},
    Sequence{"kHOM3", "\x1b[1;3H"}, Sequence{"kEND3", "\x1b[1;3F"},
    Sequence{"kPRV3", "\x1b[5;3~"}, Sequence{"kNXT3", "\x1b[6;3~"},
    Sequence{"kIC3", "\x1b[2;3~"},  Sequence{"kDC3", "\x1b[3;3~"},
};
// clang-format on

// The modifier parameter of each group of twelve function keys (0: none).
constexpr std::array kFunctionKeyModifiers = {0, 2, 5, 6, 3};
// F5 to F12 as the numbers of their VT220 sequences; F1 to F4 are ESC O P to ESC O S.
constexpr std::array kFunctionKeyCodes = {15, 17, 18, 19, 20, 21, 23, 24};

// Numbers start at 1 and run in groups of twelve, one group for each entry of
// kFunctionKeyModifiers, so 60 is the highest number the table covers. Number 13 is key 0 of group
// 1, modifier 2, and gives ESC [ 1 ; 2 P; number 17 is key 4 of that group and gives ESC [ 15 ; 2
// ~.
std::string functionKeySequence(int number) {
  const int modifier = kFunctionKeyModifiers[static_cast<std::size_t>((number - 1) / 12)];
  const int key = (number - 1) % 12;
  const std::string suffix = modifier == 0 ? "" : ";" + std::to_string(modifier);
  if (key < 4) {
    const char final = static_cast<char>('P' + key);
    // With a modifier the first four keys change from the ESC O form to ESC [, and the 1 is there
    // so that the modifier stands as the second parameter.
    return modifier == 0 ? std::string("\x1bO") + final : "\x1b[1" + suffix + final;
  }
  // The codes skip 16 and 22, so they come from a table and not from a sum: key 10 (F11) reads
  // entry 6, which is 23.
  return "\x1b[" + std::to_string(kFunctionKeyCodes[static_cast<std::size_t>(key - 4)]) + suffix +
         "~";
}

// Joins namedKeys() with kXtermKeys by capability name. A named key without a sequence here gets
// no binding, and a sequence that no named key asks for is left out.
std::vector<KeyParser::Binding> xtermKeys() {
  std::vector<KeyParser::Binding> bindings;
  for (const NamedKey& named : namedKeys()) {
    for (const Sequence& sequence : kXtermKeys) {
      if (sequence.capability == named.capability) {
        bindings.push_back({std::string(sequence.bytes), named.key});
      }
    }
  }
  // The upper bound must stay within the five modifier groups, since functionKeySequence does not
  // check its index.
  for (int number = 1; number <= kFunctionKeys; ++number) {
    bindings.push_back({functionKeySequence(number), functionKey(number)});
  }
  // Moving empties the elements of the list, so this relies on commonKeyBindings() handing out a
  // list made for this call.
  for (KeyParser::Binding& common : commonKeyBindings()) bindings.push_back(std::move(common));
  return bindings;
}

// Sixteen colours of its own: the bright half as colours 8-15.
void setColours(TerminalDescription& description) {
  for (int colour = 0; colour < 16; ++colour) {
    const int ansi = ansiColourOf(colour);
    // The colour's digit completes the code: digit 4 gives ESC [ 34 m in the lower half and ESC [
    // 94 m in the bright half. It has to be 0 to 7 to form a valid colour code.
    description.styles[static_cast<std::size_t>(colour)].colour =
        (colour < 8 ? "\x1b[3" : "\x1b[9") + std::to_string(ansi) + "m";
  }
  description.background = "\x1b[40m";
}

}  // namespace

// The flag decides just the styles and the background; everything after that is the same with and
// without colours.
TerminalDescription xtermDescription(bool colours) {
  TerminalDescription description;
  if (colours) {
    setColours(description);
  } else {
    description.styles = monochromeStyles(true);
  }
  // ESC ( B goes back to the ASCII character set and ESC [ m clears the attributes and colours.
  description.resetAttributes = "\x1b(B\x1b[m";
  description.bold = "\x1b[1m";
  description.standout = "\x1b[7m";
  description.dim = "\x1b[2m";
  // Mode 12 off stops the cursor blinking, mode 25 on makes it visible.
  description.showCursor = "\x1b[?12l\x1b[?25h";
  description.hideCursor = "\x1b[?25l";
  description.cursorLeft = "\b";
  // Homes the cursor first, because erasing the display does not move it.
  description.clearScreen = "\x1b[H\x1b[2J";
  // Rows come in counted from 0, while the terminal counts from 1 and includes both ends: 0 and 24
  // become ESC [ 1 ; 25 r.
  description.scrollRegion = [](int top, int bottom) {
    return "\x1b[" + std::to_string(top + 1) + ";" + std::to_string(bottom + 1) + "r";
  };
  // A line feed scrolls when the cursor is on the bottom row of the scroll region; elsewhere it
  // just moves down.
  description.scrollUp = "\n";
  // xterm fills erased cells with the current background colour.
  description.backgroundErases = true;
  // After a character in the last column xterm holds the wrap back until the next one arrives, so
  // the bottom right cell can be written without scrolling.
  description.lastColumnSafe = true;
  // Each byte is converted once here, so drawing can look its UTF-8 text up by byte value.
  for (std::size_t byte = 0; byte < description.glyphs.size(); ++byte) {
    description.glyphs[byte] = utf8FromCp437(std::string(1, static_cast<char>(byte)));
  }
  // Switches on application cursor keys and the application keypad; the table's ESC O sequences
  // for arrows and keypad depend on this mode.
  description.keypadOn = "\x1b[?1h\x1b=";
  description.keypadOff = "\x1b[?1l\x1b>";
  // Goes to the alternate screen and saves the window title; leaveScreen undoes both.
  description.enterScreen = "\x1b[?1049h\x1b[22;0;0t";
  description.leaveScreen = "\x1b[?1049l\x1b[23;0;0t";
  description.keys = xtermKeys();
  return description;
}

}  // namespace tv
