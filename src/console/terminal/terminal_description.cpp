#include "console/terminal/terminal_description.h"

#include <charconv>
#include <cstddef>

#include "console/colour.h"
#include "console/keys.h"

namespace tv {

namespace {

// The console numbers its colours the PC way (blue first), terminals the ANSI way (red
// first).
constexpr std::array<int, 8> kAnsiColourOfDark = {
    0,  // black
    4,  // blue
    2,  // green
    6,  // cyan
    1,  // red
    5,  // magenta
    3,  // brown: ANSI yellow
    7,  // light grey: ANSI white
};

constexpr KeyEvent extended(std::uint8_t letter) { return {KeyKind::Extended, letter}; }

namespace scan = keys::scan;

// The terminal's function keys come in groups of twelve: plain, Shift, Ctrl, Ctrl+Shift
// (the PC has no code of its own for it: read as Ctrl), Alt.
struct FunctionKeyGroup {
  std::uint8_t f1;   // F1 to F10 follow in a row
  std::uint8_t f11;  // F11 and F12
};
constexpr std::array kFunctionKeyGroups = {
    FunctionKeyGroup{scan::kF1, scan::kF11},
    FunctionKeyGroup{scan::kShiftF1, scan::kShiftF11},
    FunctionKeyGroup{scan::kCtrlF1, scan::kCtrlF11},
    FunctionKeyGroup{scan::kCtrlF1, scan::kCtrlF11},
    FunctionKeyGroup{scan::kAltF1, scan::kAltF11},
};
constexpr int kKeysInGroup = 12;
static_assert(kFunctionKeys == kKeysInGroup * static_cast<int>(kFunctionKeyGroups.size()));

}  // namespace

int ansiColourOf(int consoleColour) {
  return kAnsiColourOfDark[static_cast<std::size_t>(consoleColour % 8)];
}

std::array<TextStyle, 16> monochromeStyles(bool canDim) {
  std::array<TextStyle, 16> styles{};
  styles[static_cast<std::size_t>(Colour::Red)].standout = true;
  styles[static_cast<std::size_t>(Colour::DarkGrey)].dim = canDim;
  return styles;
}

void appendAnsiCursorAddress(std::string& out, int row, int column) {
  char digits[12];
  out += "\x1b[";
  out.append(digits, std::to_chars(digits, digits + sizeof digits, row + 1).ptr);
  out += ';';
  out.append(digits, std::to_chars(digits, digits + sizeof digits, column + 1).ptr);
  out += 'H';
}

// A shifted cursor key is the key itself, as on the PC; keypad keys are their cursor keys.
const std::vector<NamedKey>& namedKeys() {
  // clang-format off
  static const std::vector<NamedKey> kNamedKeys = {
      {"kcuu1", extended(scan::kUp)},       {"kri", extended(scan::kUp)},
      {"kUP", extended(scan::kUp)},
      {"kcud1", extended(scan::kDown)},     {"kind", extended(scan::kDown)},
      {"kDN", extended(scan::kDown)},
      {"kcub1", extended(scan::kLeft)},     {"kLFT", extended(scan::kLeft)},
      {"kcuf1", extended(scan::kRight)},    {"kRIT", extended(scan::kRight)},
      {"kpp", extended(scan::kPageUp)},     {"kPRV", extended(scan::kPageUp)},
      {"ka3", extended(scan::kPageUp)},
      {"knp", extended(scan::kPageDown)},   {"kNXT", extended(scan::kPageDown)},
      {"kc3", extended(scan::kPageDown)},
      {"khome", extended(scan::kHome)},     {"kHOM", extended(scan::kHome)},
      {"kfnd", extended(scan::kHome)},      {"ka1", extended(scan::kHome)},
      {"kend", extended(scan::kEnd)},       {"kEND", extended(scan::kEnd)},
      {"kslt", extended(scan::kEnd)},       {"kc1", extended(scan::kEnd)},
      {"kll", extended(scan::kEnd)},
      {"kich1", extended(scan::kInsert)},   {"kIC", extended(scan::kInsert)},
      {"kdch1", extended(scan::kDelete)},   {"kDC", extended(scan::kDelete)},
      {"kb2", extended(scan::kKeypadCentre)},
      {"kcbt", extended(scan::kShiftTab)},
      {"kent", {KeyKind::Char, keys::byte::kEnter}},
      {"kUP5", extended(scan::kCtrlUp)},       {"kDN5", extended(scan::kCtrlDown)},
      {"kLFT5", extended(scan::kCtrlLeft)},    {"kRIT5", extended(scan::kCtrlRight)},
      {"kHOM5", extended(scan::kCtrlHome)},    {"kEND5", extended(scan::kCtrlEnd)},
      {"kPRV5", extended(scan::kCtrlPageUp)},  {"kNXT5", extended(scan::kCtrlPageDown)},
      {"kIC5", extended(scan::kCtrlInsert)},   {"kDC5", extended(scan::kCtrlDelete)},
      {"kUP3", extended(scan::kAltUp)},        {"kDN3", extended(scan::kAltDown)},
      {"kLFT3", extended(scan::kAltLeft)},     {"kRIT3", extended(scan::kAltRight)},
      {"kHOM3", extended(scan::kAltHome)},     {"kEND3", extended(scan::kAltEnd)},
      {"kPRV3", extended(scan::kAltPageUp)},   {"kNXT3", extended(scan::kAltPageDown)},
      {"kIC3", extended(scan::kAltInsert)},    {"kDC3", extended(scan::kAltDelete)},
  };
  // clang-format on
  return kNamedKeys;
}

KeyEvent functionKey(int number) {
  const int index = number - 1;
  const FunctionKeyGroup& group =
      kFunctionKeyGroups[static_cast<std::size_t>(index / kKeysInGroup)];
  const int key = index % kKeysInGroup;
  return extended(static_cast<std::uint8_t>(key < 10 ? group.f1 + key : group.f11 + key - 10));
}

// Both cursor-key modes and the VT220 editing keys.
std::vector<KeyParser::Binding> commonKeyBindings() {
  // clang-format off
  return {
      {"\x1b[A", extended(scan::kUp)},     {"\x1bOA", extended(scan::kUp)},
      {"\x1b[B", extended(scan::kDown)},   {"\x1bOB", extended(scan::kDown)},
      {"\x1b[D", extended(scan::kLeft)},   {"\x1bOD", extended(scan::kLeft)},
      {"\x1b[C", extended(scan::kRight)},  {"\x1bOC", extended(scan::kRight)},
      {"\x1b[H", extended(scan::kHome)},   {"\x1bOH", extended(scan::kHome)},
      {"\x1b[F", extended(scan::kEnd)},    {"\x1bOF", extended(scan::kEnd)},
      {"\x1b[1~", extended(scan::kHome)},  {"\x1b[7~", extended(scan::kHome)},
      {"\x1b[4~", extended(scan::kEnd)},   {"\x1b[8~", extended(scan::kEnd)},
      {"\x1b[2~", extended(scan::kInsert)}, {"\x1b[3~", extended(scan::kDelete)},
      {"\x1b[5~", extended(scan::kPageUp)}, {"\x1b[6~", extended(scan::kPageDown)},
      {"\x1b[Z", extended(scan::kShiftTab)}, {"\x1bOM", {KeyKind::Char, keys::byte::kEnter}},
  };
  // clang-format on
}

}  // namespace tv
