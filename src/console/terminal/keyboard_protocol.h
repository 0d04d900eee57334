#pragma once
// The keyboard protocol some terminals speak (kitty, foot, WezTerm, Alacritty, Ghostty,
// iTerm2): once its "disambiguate escape codes" flag is pushed, Esc and the keys with Ctrl or
// Alt come as `CSI <code> ; <modifiers> u`, so a lone Esc needs no wait. The game asks
// whether the terminal speaks it with the protocol's query followed by a request for the
// primary device attributes, which every terminal answers: an answer to the query before
// that one means the protocol is there. No I/O here: the tty session writes and reads.

#include <cstddef>
#include <string>
#include <string_view>

namespace tv {

// The query for the protocol's flags, then the primary device attributes request.
inline constexpr std::string_view kKeyboardProtocolQuery = "\x1b[?u\x1b[c";
// Pushes "disambiguate escape codes" onto the terminal's stack of flags, and pops it. The
// stack is the current screen's: the pop is sent before the alternate screen is left.
inline constexpr std::string_view kPushDisambiguate = "\x1b[>1u";
inline constexpr std::string_view kPopKeyboardFlags = "\x1b[<u";

// How long the game waits for the answers at most, for a terminal that gives none: long
// enough for a slow remote link, short enough not to be noticed at start-up. Answers that
// come later are no keys (the key parser drops them), and the game goes on without the
// protocol.
inline constexpr int kKeyboardQueryWaitMs = 250;

// What the terminal sends while the game waits for the answers: the answers taken out, and
// every other byte kept, in order, as keys typed meanwhile. Any cut of the same bytes into
// feeds reads the same.
class KeyboardQueryAnswers {
 public:
  void feed(std::string_view bytes);
  // The device attributes have come: the wait is over.
  bool finished() const { return finished_; }
  // The protocol's answer came before the device attributes.
  bool protocolThere() const { return protocol_; }
  // The bytes typed meanwhile, with anything held that could still have become an answer;
  // call once the wait is over.
  std::string takeTyped();

 private:
  std::string held_;  // the start of what may be an answer
  std::string typed_;
  bool finished_ = false;
  bool protocol_ = false;
};

// The length of the terminal's answer (`CSI ? <parameters> u` or `c`) at the front of
// `bytes`; kAnswerIncomplete while one that is well formed so far has not ended; 0 when the
// bytes start no answer.
inline constexpr std::size_t kAnswerIncomplete = std::string_view::npos;
std::size_t terminalAnswerLength(std::string_view bytes);

}  // namespace tv
