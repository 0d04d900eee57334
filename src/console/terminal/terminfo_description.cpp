#include "console/terminal/terminfo_description.h"

#include <curses.h>
#include <term.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <cwchar>
#include <optional>
#include <stdexcept>
#include <string>

#include "console/text/cp437.h"

namespace tv {

namespace {

constexpr std::string_view kAnsiCursorAddress = "\x1b[%i%p1%d;%p2%dH";
constexpr std::string_view kAnsiScrollRegion = "\x1b[%i%p1%d;%p2%dr";

// A terminfo string without its padding ($<5>): no terminal the game runs on needs it.
std::string withoutPadding(const char* text) {
  std::string out;
  for (const char* p = text; *p != '\0'; ++p) {
    if (p[0] == '$' && p[1] == '<') {
      while (*p != '\0' && *p != '>') ++p;
      if (*p == '\0') break;
      continue;
    }
    out += *p;
  }
  return out;
}

std::optional<std::string> capability(const char* name) {
  const char* text = tigetstr(name);
  if (text == nullptr || text == reinterpret_cast<char*>(-1)) return std::nullopt;
  return std::string(text);
}

std::string capabilityText(const char* name) {
  const auto text = capability(name);
  return text ? withoutPadding(text->c_str()) : std::string();
}

// A two-parameter string, interpreted at draw time only when it is not the ANSI form.
PlaceSequence placeSequence(const std::string& format, std::string_view ansi, char final) {
  if (format.empty()) return {};
  if (format == ansi) {
    return [final](int first, int second) {
      return "\x1b[" + std::to_string(first + 1) + ";" + std::to_string(second + 1) + final;
    };
  }
  return [format](int first, int second) {
    return withoutPadding(tiparm(format.c_str(), first, second));
  };
}

// Each colour on black: with 16 colours the bright half uses terminal colours 8-15; with 8
// it is the dark colour in bold. False when the terminal cannot show them.
bool setColours(TerminalDescription& description) {
  const int colours = tigetnum("colors");
  const std::string setForeground = capabilityText("setaf");
  const std::string setBackground = capabilityText("setab");
  if (colours < 8 || setForeground.empty() || setBackground.empty()) return false;
  const bool sixteen = colours >= 16;
  for (int colour = 0; colour < 16; ++colour) {
    const bool bright = colour >= 8;
    const int base = ansiColourOf(colour);
    const int foreground = sixteen && bright ? base + 8 : base;
    TextStyle& style = description.styles[static_cast<std::size_t>(colour)];
    style.colour = withoutPadding(tiparm(setForeground.c_str(), foreground));
    style.bold = bright && !sixteen;
  }
  description.background = withoutPadding(tiparm(setBackground.c_str(), 0));
  return true;
}

void setAttributes(TerminalDescription& description) {
  description.resetAttributes = capabilityText("sgr0");
  description.bold = capabilityText("bold");
  description.standout = capabilityText("smso");
  if (description.standout.empty()) description.standout = capabilityText("rev");
  description.dim = capabilityText("dim");
  description.showCursor = capabilityText("cnorm");
  description.hideCursor = capabilityText("civis");
}

void setMotion(TerminalDescription& description) {
  const std::string address = capabilityText("cup");
  if (address != kAnsiCursorAddress) {
    description.cursorAddress = placeSequence(address, kAnsiCursorAddress, 'H');
  }
  description.cursorLeft = capabilityText("cub1");
  description.clearScreen = capabilityText("clear");
  description.scrollRegion = placeSequence(capabilityText("csr"), kAnsiScrollRegion, 'r');
  description.scrollUp = capabilityText("ind");
  description.backgroundErases = tigetflag("bce") > 0;
  description.lastColumnSafe = tigetflag("am") <= 0 || tigetflag("xenl") > 0;
  description.keypadOn = capabilityText("smkx");
  description.keypadOff = capabilityText("rmkx");
  description.enterScreen = capabilityText("smcup");
  description.leaveScreen = capabilityText("rmcup");
}

// A character in the terminal's own encoding (the locale's), '?' when it has none.
std::string encodeInLocale(char32_t character) {
  std::mbstate_t state{};
  char bytes[MB_LEN_MAX];
  const std::size_t length = std::wcrtomb(bytes, static_cast<wchar_t>(character), &state);
  if (length == static_cast<std::size_t>(-1)) return "?";
  return std::string(bytes, length);
}

// A glyph the terminal would not draw in exactly one cell would shift the rest of the row.
void setGlyphs(TerminalDescription& description) {
  for (std::size_t byte = 0; byte < description.glyphs.size(); ++byte) {
    const char32_t glyph = kCp437Glyphs[byte];
    const char32_t shown = wcwidth(static_cast<wchar_t>(glyph)) == 1 ? glyph : U'?';
    description.glyphs[byte] = encodeInLocale(shown);
  }
}

// The key sequences of this terminal, its own first.
void setKeys(TerminalDescription& description) {
  auto& bindings = description.keys;
  for (const NamedKey& named : namedKeys()) {
    if (auto sequence = capability(named.capability)) bindings.push_back({*sequence, named.key});
  }
  for (int number = 1; number <= kFunctionKeys; ++number) {
    const std::string name = "kf" + std::to_string(number);
    if (auto sequence = capability(name.c_str())) {
      bindings.push_back({*sequence, functionKey(number)});
    }
  }
  for (KeyParser::Binding& common : commonKeyBindings()) bindings.push_back(std::move(common));
}

std::string typeName(const char* type) {
  if (type == nullptr) type = std::getenv("TERM");
  return type != nullptr ? type : "";
}

}  // namespace

TerminalDescription terminfoDescription(const char* type, bool colours) {
  int error = 0;
  // The descriptor only tells setupterm where to ask for the size; the game asks itself.
  if (setupterm(type, -1, &error) != OK) {
    throw std::runtime_error("cannot use the terminal type '" + typeName(type) + "'");
  }
  if (!capability("cup")) {
    // A terminal that cannot place the cursor (dumb, hardcopy) would show every screen run
    // together.
    del_curterm(cur_term);
    throw std::runtime_error("terminal '" + typeName(type) +
                             "' cannot place the cursor; try TERM=xterm-256color");
  }
  TerminalDescription description;
  if (!colours || !setColours(description)) {
    description.styles = monochromeStyles(!capabilityText("dim").empty());
  }
  setAttributes(description);
  setMotion(description);
  setGlyphs(description);
  setKeys(description);
  // Everything is in the value now; a parametrised string of a form of its own is
  // interpreted by tiparm, which needs no terminal loaded.
  del_curterm(cur_term);
  return description;
}

}  // namespace tv
