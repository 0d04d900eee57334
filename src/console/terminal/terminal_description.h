#pragma once
// What the screen writer and the key input need to know about a terminal, as a plain value:
// its sequences, its flags, its glyphs and its keys. Filled from terminfo on a real tty, or
// by hand for a terminal known in advance (xterm, and terminals without terminfo at all).

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "console/terminal/key_parser.h"

namespace tv {

// How a console colour is drawn: its colour (a terminal sequence, empty without colours)
// and the attributes that stand in for it.
struct TextStyle {
  std::string colour;
  bool bold = false;
  bool standout = false;
  bool dim = false;
  friend bool operator==(const TextStyle&, const TextStyle&) = default;
};

// A parametrised sequence: row and column (or top and bottom row), counted from 0.
using PlaceSequence = std::function<std::string(int, int)>;

struct TerminalDescription {
  // The console's sixteen colours, and the black background (empty without colours).
  std::array<TextStyle, 16> styles{};
  std::string background;

  std::string resetAttributes;  // sgr0: also resets the colours
  std::string bold;
  std::string standout;  // smso, else rev
  std::string dim;
  std::string showCursor;  // cnorm
  std::string hideCursor;  // civis

  // The cursor address. Without one of its own the ANSI form (ESC [ row ; column H) is
  // written directly, which nearly every terminal understands and costs no interpreter.
  PlaceSequence cursorAddress;
  std::string cursorLeft;         // cub1: Backspace at a prompt, one byte back
  std::string clearScreen;        // clear: blanks the window and homes the cursor
  PlaceSequence scrollRegion;     // csr (top, bottom); none when the terminal has none
  std::string scrollUp;           // ind: at the bottom row, scrolls the region up a row
  bool backgroundErases = false;  // bce: cleared cells take the current background
  bool lastColumnSafe = false;    // no auto-margins, or they wait for the next glyph (xenl)

  // Each CP437 byte as the bytes that draw its glyph in one cell.
  std::array<std::string, 256> glyphs{};

  std::string keypadOn;     // smkx
  std::string keypadOff;    // rmkx
  std::string enterScreen;  // smcup: the alternate screen
  std::string leaveScreen;  // rmcup

  // The terminal's key sequences, its own first (earlier bindings win).
  std::vector<KeyParser::Binding> keys;
};

// xterm as it is (xterm-256color, 16 colours, UTF-8), filled by hand: for the tests and for
// terminals that have no terminfo. Without colours it draws as a monochrome terminal does.
TerminalDescription xtermDescription(bool colours);

// The ANSI cursor address of a 0-based cell, appended to `out`.
void appendAnsiCursorAddress(std::string& out, int row, int column);

// ---- Shared by the fillers.

// The console's colour number as the ANSI colour number (0-7) of its dark half.
int ansiColourOf(int consoleColour);
// Styles for a terminal without colours: red (the highlight, the form's cursor row) in
// reverse video, dark grey dim where the terminal can dim.
std::array<TextStyle, 16> monochromeStyles(bool canDim);

// The keys a terminal's description names (terminfo capability names).
struct NamedKey {
  const char* capability;
  KeyEvent key;
};
const std::vector<NamedKey>& namedKeys();
// The function keys kf1 to kfN (N = kFunctionKeys): plain, Shift, Ctrl, Ctrl+Shift, Alt.
inline constexpr int kFunctionKeys = 60;
KeyEvent functionKey(int number);  // from 1
// What terminals commonly send whatever their description says, after its own keys.
std::vector<KeyParser::Binding> commonKeyBindings();

}  // namespace tv
