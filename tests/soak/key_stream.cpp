/*
 * Turns a seeded random engine into the keys of a player, weighted by the screen last given to
 * enterScreen. MonkeyTerminal calls next when its queue of keys is empty. For a line input, next
 * picks a kind of line, makes its text and turns that into keystrokes with slips and a closing
 * key; for other reads it gives a single key, or at the start of the book form perhaps a whole
 * book. Each draw takes one number from the one engine, so a draw added, dropped or moved changes
 * what a seed types from there on. keyName turns a key back into text for the failure report.
 */
#include "soak/key_stream.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <span>
#include <string_view>
#include <utility>

#include "console/keys.h"
#include "console/text/cp437.h"

namespace tv::soak {

namespace {

// ---- What a screen is likely to get ----------------------------------------------------

enum class KeyClass {
  // The order is the index into Profile::keys: nextKey casts the picked index straight to this
  // type. A class added or moved needs the same change in kKeyClasses and in the weight arrays.
  Arrow,
  Page,
  OtherExtended,  // Home, End, Insert, Delete, F1 to F10
  Enter,
  Esc,
  Backspace,
  Digit,
  Letter,
  ScreenLetter,  // a letter the screen answers to
  Cp437Letter,
  Control,
  HighByte,
  Break,
};
constexpr std::size_t kKeyClasses = 13;

// Must match the values of LineKind in key_stream.h, in count and order, since lineText casts the
// picked index to that type.
constexpr std::size_t kLineKinds = 7;

// Weights are relative within a profile; Ctrl+C is rare because it ends the program.
struct Profile {
  // Holds weights both for single keys and for lines because the terminal decides at each read
  // which of the two it needs, and one screen may do both.
  Screen screen;
  std::array<int, kKeyClasses> keys;
  std::string_view letters;
  std::array<int, kLineKinds> lines;
  // A view only, so the list behind it must outlive the profile; the lists below are constants at
  // namespace scope. When it is empty, lineText types a name in place of a command.
  std::span<const std::string_view> commands;
};

// An entry is listed more than once to be drawn more often: "u" fills 3 of the 18 places, so it
// comes up one time in six.
constexpr std::array<std::string_view, 18> kCompanyCommands{
    "u", "u", "u", "U", "p", "p", "P", "i", "I", "t", "T", "l", "l", "L", "a", "A", "exit", "EXIT"};
constexpr std::array<std::string_view, 5> kQuitAnswers{"k", "e", "K", "kyllä"_cp, " k"};
constexpr std::array<std::string_view, 10> kBankCommands{"1",    "2", "3", "4",    "5",
                                                         "exit", "6", "0", "EXIT", "Exit"};
constexpr std::array<std::string_view, 9> kPressChoices{"1", "2",  "3",   "4",  "5",
                                                        "0", "-1", "4.0", "4E0"};
constexpr std::array<std::string_view, 8> kAuthorChoices{"1", "2",  "3",  "4",
                                                         "5", " 1", "1 ", "\"4\""};
constexpr std::array<std::string_view, 2> kTitleCommands{"exit", "EXIT"};
// The empty entry is a line of Enter alone. On the save screen it is one command in ten at a
// weight of 500 in 1000, which adds 5% to the 10% that the Empty kind has there.
constexpr std::array<std::string_view, 10> kSaveSlots{"1", "2", "1",  "2",   "",
                                                      "3", "0", "-1", "2.0", "1E0"};
constexpr std::array<std::string_view, 7> kLoadSlots{"1", "2", "1", "2", "3", "0", ""};
constexpr std::array<std::string_view, 6> kQuickLoadSlots{"1", "2", "1", "2", " 1", "3"};

// clang-format off
// Key weights, in the order of KeyClass:
//                        arrow page ext enter esc  bs digit letter scr cp437 ctl high brk
// A screen to read that waits for Esc: mostly Esc, some other keys first.
constexpr std::array<int, kKeyClasses> kReadThenEsc{30, 10, 10, 30, 400, 10, 20, 20, 0, 10, 10, 5, 2};
// A screen of line inputs, for the keys of its refusals and of its waits.
constexpr std::array<int, kKeyClasses> kMixedKeys{100, 50, 30, 150, 100, 40, 100, 100, 0, 40, 40, 20, 2};
// Line weights, in the order of LineKind: command, number, extreme, malformed, name, junk, empty.
constexpr std::array<int, kLineKinds> kNoLines{1, 0, 0, 0, 0, 0, 0};  // a screen without lines
// Each weight array needs at least one positive weight, or weightedPick would run off its end;
// that is why kNoLines has a 1. The sums need not be equal: Esc in kReadThenEsc has 400 of 557,
// about 72%.
constexpr std::array kProfiles{
    Profile{Screen::Title, {300,  20,  20, 100,  5,  20,  30,   40, 120,  20,  20, 10,  2},
            "utspqlUTSPL", kNoLines, {}},
    Profile{Screen::BookForm, {350, 150, 20, 110, 12,  10,  20,   20, 120,  10,  10,  5,  2},
            "kKe", {100, 0, 0, 0, 700, 100, 100}, kTitleCommands},
    Profile{Screen::PrintedBookReport, kReadThenEsc, "", kNoLines, {}},
    Profile{Screen::Company, kMixedKeys, "", {700, 40, 0, 30, 80, 50, 50}, kCompanyCommands},
    Profile{Screen::QuitQuestion, kMixedKeys, "", {600, 0, 0, 0, 100, 100, 100}, kQuitAnswers},
    Profile{Screen::InterruptedGame, kMixedKeys, "", {600, 0, 0, 0, 100, 100, 100}, kQuitAnswers},
    Profile{Screen::NewGame, kMixedKeys, "", {0, 50, 0, 0, 600, 100, 250}, {}},
    Profile{Screen::Bank, kMixedKeys, "", {800, 50, 0, 0, 50, 50, 50}, kBankCommands},
    Profile{Screen::BankRepayment, kMixedKeys, "", {0, 500, 200, 200, 0, 50, 50}, {}},
    Profile{Screen::BankLoan, kMixedKeys, "", {0, 500, 200, 200, 0, 50, 50}, {}},
    Profile{Screen::BankPresses, kMixedKeys, "", {400, 200, 100, 150, 0, 50, 100}, kPressChoices},
    Profile{Screen::BankAuthors, kMixedKeys, "", {500, 100, 0, 0, 200, 100, 100}, kAuthorChoices},
    Profile{Screen::SaveGame, kMixedKeys, "", {500, 0, 0, 50, 300, 50, 100}, kSaveSlots},
    Profile{Screen::LoadGame, kMixedKeys, "", {700, 0, 0, 50, 50, 50, 100}, kLoadSlots},
    Profile{Screen::QuickLoad, kMixedKeys, "", {700, 0, 0, 0, 100, 50, 150}, kQuickLoadSlots},
    Profile{Screen::Options, {60, 20, 20, 60, 150, 20, 40, 40, 500, 20, 20, 10, 2},
            "++--+-lL", kNoLines, {}},
    Profile{Screen::GameCompletion, kReadThenEsc, "", {0, 0, 0, 0, 700, 100, 200}, {}},
    Profile{Screen::Statistics, kReadThenEsc, "", kNoLines, {}},
    Profile{Screen::Help, kReadThenEsc, "", kNoLines, {}},
    Profile{Screen::Credits, kReadThenEsc, "", kNoLines, {}},
    Profile{Screen::Promotion, kReadThenEsc, "", kNoLines, {}},
    Profile{Screen::BestPlayerView, kReadThenEsc, "", kNoLines, {}},
};
// The fallback for a screen without a profile of its own. Its screen field is not looked at, as
// profileOf returns it without comparing.
constexpr Profile kAnyScreen{Screen::Exit, kMixedKeys, "", {0, 200, 100, 100, 300, 200, 100}, {}};
// clang-format on

const Profile& profileOf(Screen screen) {
  for (const Profile& profile : kProfiles) {
    if (profile.screen == screen) return profile;
  }
  return kAnyScreen;
}

constexpr std::array<std::uint8_t, 4> kArrows{keys::scan::kUp, keys::scan::kDown, keys::scan::kLeft,
                                              keys::scan::kRight};
constexpr std::array<std::uint8_t, 2> kPages{keys::scan::kPageUp, keys::scan::kPageDown};
// The characters ';' to 'C' stand for the bytes 0x3B to 0x43, which as extended scan codes are F1
// to F9.
constexpr std::array<std::uint8_t, 14> kOtherExtended{keys::scan::kHome,
                                                      keys::scan::kEnd,
                                                      keys::scan::kInsert,
                                                      keys::scan::kDelete,
                                                      ';',
                                                      '<',
                                                      '=',
                                                      '>',
                                                      '?',
                                                      '@',
                                                      'A',
                                                      'B',
                                                      'C',
                                                      keys::scan::kF10};
// The literal is converted to CP437, where a letter is one byte, so picking one char gives a whole
// letter. In UTF-8 each of these takes two bytes and a pick would type half of one.
constexpr std::string_view kCp437Letters = "äöåÄÖÅéüÉæ"_cp;
constexpr std::string_view kAsciiLetters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";

// ---- What a typed line holds -------------------------------------------------------------

// clang-format off
constexpr std::array<std::string_view, 22> kExtremeNumbers{
    "1E+39", "-1E+39", "3.4028235E+38", "3.4028236E+38", "-3.402824E+38", "1.7976931348623157D+308",
    "1D+309", "1E-45", "7E-46", "-1E-46", "1.17549435E-38", "1D-400", ".0000000000001",
    "99999999999999999999999999999999999999999", "340282356779733661637539395458142568448",
    "16777217", "2147483648", "-2147483649", "4294967296", "1E+10", "1E+7", "9999999.5"};
constexpr std::array<std::string_view, 26> kMalformedNumbers{
    "1e", "e1", "1..2", "+-1", "12a", "1,000", "0x10", "inf", "nan", "INF", "1E+", "--", ".",
    "1 . 5", "- 5", "1E+-5", "1.2.3", "\"5\"", "5%", "1D", "1e99999999999999999999", "+",
    "1E400000000000", "1\xAB", "\xF8", "1_000"};
// clang-format on

// A typed line may hold CP437 letters; the stream types their bytes.
constexpr std::string_view kNameLetters =
    "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ      ,,\"\"0123456789.-äöåÄÖÅéü"_cp;

}  // namespace

namespace {

// A draw in [0, bound) straight from the engine: the standard distributions are each
// library's own, so a seed would type other keys with libc++ than with libstdc++.
std::uint32_t drawBelow(std::mt19937& engine, std::uint32_t bound) {
  // Scales the engine's 32 bits to the bound by keeping the high half of the product: 0x80000000
  // with a bound of 10 gives 5. It uses one engine output whatever the bound, and a bound of 0
  // gives 0.
  return static_cast<std::uint32_t>((std::uint64_t{engine()} * bound) >> 32);
}

}  // namespace

// The soak's clock and the terminal's typing ahead draw here too, from the same engine as the
// keys, so a change in how often they ask also changes the keys of a seed.
std::uint32_t KeyStream::below(std::uint32_t bound) { return drawBelow(engine_, bound); }

namespace {

// Walks the weights, taking each from the draw until the rest fits in one. With {0, 50, 0, 0, 600,
// 100, 250} a draw of 60 leaves 10 after the 50 and stops at index 4. A weight of 0 is stepped
// over, since the draw is never below 0.
template <std::size_t N>
std::size_t weightedPick(std::mt19937& engine, const std::array<int, N>& weights) {
  int total = 0;
  for (const int weight : weights) total += weight;
  auto draw = static_cast<int>(drawBelow(engine, static_cast<std::uint32_t>(total)));
  std::size_t pick = 0;
  while (draw >= weights[pick]) draw -= weights[pick++];
  return pick;
}

// Each place in the list is equally likely. The list must not be empty: the index would be 0 and
// read past its end.
template <typename Container>
auto pickFrom(std::mt19937& engine, const Container& items) {
  return items[drawBelow(engine, static_cast<std::uint32_t>(std::size(items)))];
}

KeyEvent extendedKey(std::uint8_t scan) { return {KeyKind::Extended, scan}; }
// The cast to an unsigned byte keeps CP437 letters above 0x7F in the range 128 to 255 where char
// is signed.
KeyEvent charKey(char byte) { return {KeyKind::Char, static_cast<std::uint8_t>(byte)}; }

}  // namespace

KeyEvent KeyStream::nextKey() {
  const Profile& profile = profileOf(screen_);
  auto keyClass = static_cast<KeyClass>(weightedPick(engine_, profile.keys));
  // Keeps pickFrom away from an empty list if a profile gives this class a weight but names no
  // letters.
  if (keyClass == KeyClass::ScreenLetter && profile.letters.empty()) keyClass = KeyClass::Letter;
  switch (keyClass) {
    case KeyClass::Arrow: return extendedKey(pickFrom(engine_, kArrows));
    case KeyClass::Page: return extendedKey(pickFrom(engine_, kPages));
    case KeyClass::OtherExtended: return extendedKey(pickFrom(engine_, kOtherExtended));
    case KeyClass::Enter: return charKey(static_cast<char>(keys::byte::kEnter));
    case KeyClass::Esc: return charKey(static_cast<char>(keys::byte::kEsc));
    case KeyClass::Backspace: return charKey(static_cast<char>(keys::byte::kBackspace));
    case KeyClass::Digit: return charKey(static_cast<char>('0' + below(10)));
    case KeyClass::Letter: return charKey(pickFrom(engine_, kAsciiLetters));
    case KeyClass::ScreenLetter: return charKey(pickFrom(engine_, profile.letters));
    case KeyClass::Cp437Letter: return charKey(pickFrom(engine_, kCp437Letters));
    // Bytes 1 to 31, so Enter, Esc, Backspace and Tab can come from here as well, on top of their
    // own classes.
    case KeyClass::Control: return charKey(static_cast<char>(1 + below(31)));
    // 0x81 values from 0x7F on, so the last is 0xFF.
    case KeyClass::HighByte: return charKey(static_cast<char>(0x7F + below(0x81)));
    case KeyClass::Break: return {KeyKind::Break, 0};
  }
  return charKey(' ');
}

std::string KeyStream::lineText() {
  const Profile& profile = profileOf(screen_);
  const auto kind = static_cast<LineKind>(weightedPick(engine_, profile.lines));
  if (kind == LineKind::Command && !profile.commands.empty()) {
    return std::string(pickFrom(engine_, profile.commands));
  }
  // Command without a list becomes Name here, so lineOfKind is not asked for a command by this
  // path.
  return lineOfKind(kind == LineKind::Command ? LineKind::Name : kind);
}

std::string KeyStream::lineOfKind(LineKind kind) {
  switch (kind) {
    case LineKind::Number: {
      // The scale is drawn first and the number below it second, so small numbers are as well
      // covered as large ones. One draw below 100000000 alone would give a number under 1000 only
      // once in 100000.
      static constexpr std::array<std::uint32_t, 5> kScales{10, 1000, 100000, 2000000, 100000000};
      std::string number = std::to_string(below(pickFrom(engine_, kScales)));
      if (below(4) == 0) number.insert(0, "-");
      // The digits are not padded: a draw of 7 after 42 gives "42.7", not "42.007".
      if (below(5) == 0) number += "." + std::to_string(below(1000));
      return number;
    }
    case LineKind::Extreme: return std::string(pickFrom(engine_, kExtremeNumbers));
    case LineKind::Malformed: return std::string(pickFrom(engine_, kMalformedNumbers));
    case LineKind::Name: {
      // One name in twenty has 200 to 319 characters, to overrun the length of an input field; the
      // others have 0 to 29, so an empty name occurs.
      const std::uint32_t length = below(20) == 0 ? 200 + below(120) : below(30);
      std::string name;
      for (std::uint32_t i = 0; i < length; ++i) name += pickFrom(engine_, kNameLetters);
      if (below(6) == 0) name = "\"" + name + (below(2) == 0 ? "\"" : "\"  ");
      return name;
    }
    case LineKind::Junk: {
      std::string junk;
      for (std::uint32_t i = below(12); i > 0; --i) {
        const auto byte = static_cast<char>(1 + below(255));
        // An Enter inside the junk would end the line early and leave the rest to whatever reads
        // next. It is dropped and not replaced, so the line comes out shorter.
        if (byte != static_cast<char>(keys::byte::kEnter)) junk += byte;
      }
      return junk;
    }
    case LineKind::Command:
    case LineKind::Empty: break;
  }
  return {};
}

// Types the text as a hurried player does: now and then a wrong key taken back, a stray
// arrow or control key, the whole line wiped with Esc and typed again.
void KeyStream::typeWithSlips(const std::string& text, std::vector<KeyEvent>& keys) {
  // Of 200 draws, 6 give a wrong key and its removal, 2 an arrow, 2 a control key and 1 an Esc.
  // The right character follows in every case, so a slip adds keys but leaves out none of the
  // text.
  for (std::size_t i = 0; i < text.size(); ++i) {
    const std::uint32_t slip = below(200);
    if (slip < 6) {
      keys.push_back(charKey(pickFrom(engine_, kAsciiLetters)));
      keys.push_back(
          charKey(static_cast<char>(below(4) == 0 ? keys::byte::kDelete : keys::byte::kBackspace)));
    } else if (slip < 8) {
      keys.push_back(extendedKey(pickFrom(engine_, kArrows)));
    } else if (slip < 10) {
      const auto control = static_cast<char>(1 + below(26));  // not Enter: the line goes on
      keys.push_back(charKey(control == '\r' ? '\n' : control));
    } else if (slip < 11) {
      keys.push_back(charKey(static_cast<char>(keys::byte::kEsc)));
      // Retypes only what came before this character, which the push below then adds: a slip at
      // the "i" of "exit" gives e, x, Esc, e, x, i, t. The retyping may slip again, but it ends
      // because the text gets shorter with each call.
      typeWithSlips(text.substr(0, i), keys);
    }
    keys.push_back(charKey(text[i]));
  }
}

std::vector<KeyEvent> KeyStream::nextLine() {
  std::vector<KeyEvent> keys;
  typeWithSlips(lineText(), keys);
  // One line in 400 ends with Ctrl+C in place of Enter. One of the two must close the line, as the
  // caller takes these keys to be a complete input.
  if (below(400) == 0) {
    keys.push_back({KeyKind::Break, 0});
  } else {
    keys.push_back(charKey(static_cast<char>(keys::byte::kEnter)));
  }
  return keys;
}

// Now and then the monkey means it: a whole book typed in one go, each value stepped at
// random, and printed; otherwise the report would hardly ever be reached.
std::vector<KeyEvent> KeyStream::purposefulBook() {
  // The keys are fixed in advance and do not follow the screen, so they count on the form's cursor
  // being where it starts; next gives a book only as the first key for that reason.
  std::vector<KeyEvent> keys{extendedKey(keys::scan::kRight)};
  typeWithSlips(lineOfKind(LineKind::Name), keys);
  keys.push_back(charKey(static_cast<char>(keys::byte::kEnter)));
  static constexpr std::array<std::uint8_t, 4> kSteps{keys::scan::kLeft, keys::scan::kRight,
                                                      keys::scan::kPageDown, keys::scan::kPageUp};
  // The row number only counts the seven values. The Down after each one moves on even when no
  // step was drawn, which leaves the cursor on row 11 for the Enter that follows.
  for (int valueRow = 4; valueRow <= 10; ++valueRow) {
    for (std::uint32_t step = below(5); step > 0; --step) {
      // PageUp comes up three times in four: two thirds directly, and a quarter of the remaining
      // third from kSteps.
      keys.push_back(extendedKey(below(3) == 0 ? pickFrom(engine_, kSteps) : keys::scan::kPageUp));
    }
    keys.push_back(extendedKey(keys::scan::kDown));
  }
  keys.push_back(charKey(static_cast<char>(keys::byte::kEnter)));
  keys.push_back(charKey(below(8) == 0 ? 'e' : 'k'));
  return keys;
}

std::vector<KeyEvent> KeyStream::next(bool lineInput) {
  if (lineInput) return nextLine();
  // Cleared by the first read that is not a line input, on whichever screen; line inputs return
  // above and leave it set. enterScreen sets it again.
  const bool firstKey = std::exchange(firstKeyOnScreen_, false);
  // The order of the tests matters for replay: below(2) is drawn only for the first key on the
  // book form, so other reads use no engine output here.
  if (screen_ == Screen::BookForm && firstKey && below(2) == 0) return purposefulBook();
  return {nextKey()};
}

std::string keyName(const KeyEvent& key) {
  struct Named {
    KeyEvent key;
    std::string_view name;
  };
  static constexpr std::array<Named, 17> kNames{{
      {{KeyKind::Extended, keys::scan::kUp}, "{up}"},
      {{KeyKind::Extended, keys::scan::kDown}, "{down}"},
      {{KeyKind::Extended, keys::scan::kLeft}, "{left}"},
      {{KeyKind::Extended, keys::scan::kRight}, "{right}"},
      {{KeyKind::Extended, keys::scan::kPageUp}, "{pgup}"},
      {{KeyKind::Extended, keys::scan::kPageDown}, "{pgdn}"},
      {{KeyKind::Extended, keys::scan::kHome}, "{home}"},
      {{KeyKind::Extended, keys::scan::kEnd}, "{end}"},
      {{KeyKind::Extended, keys::scan::kInsert}, "{ins}"},
      {{KeyKind::Extended, keys::scan::kDelete}, "{del}"},
      {{KeyKind::Extended, keys::scan::kF1}, "{f1}"},
      {{KeyKind::Char, keys::byte::kEnter}, "{enter}"},
      {{KeyKind::Char, keys::byte::kEsc}, "{esc}"},
      {{KeyKind::Char, keys::byte::kBackspace}, "{bs}"},
      {{KeyKind::Char, keys::byte::kTab}, "{tab}"},
      {{KeyKind::Char, 1}, "{ctrl-a}"},
      {{KeyKind::Break, 0}, "{ctrl-c}"},
  }};
  for (const Named& named : kNames) {
    // Kind and code must both match, so the extended key with code 'A' is not taken for the
    // letter.
    if (named.key == key) return std::string(named.name);
  }
  // A typed '{' is written as "{x7b}", because a bare one would read as the start of a key's name.
  // 0x7F goes to the hex form too, while bytes from 0x80 up are shown as their CP437 characters.
  const bool plain = key.kind == KeyKind::Char && key.code != '{' &&
                     ((key.code >= 0x20 && key.code < 0x7F) || key.code >= 0x80);
  if (plain) return utf8FromCp437(std::string(1, static_cast<char>(key.code)));
  std::array<char, 16> text{};
  // Extended keys get a prefix of their own, so code 0x3C comes out as "{ext-3c}" and cannot be
  // mistaken for the character '<'.
  std::snprintf(text.data(), text.size(), key.kind == KeyKind::Extended ? "{ext-%02x}" : "{x%02x}",
                key.code);
  return text.data();
}

}  // namespace tv::soak
