#pragma once
// A terminal decorator for the soak: it sits between the console and a scripted terminal,
// feeds the scripted terminal from the key stream whenever it runs dry, and sees every read
// the game makes, so that the soak can check the game after each key. It also plays the fast
// typist now and then (a key already waiting when the game only peeks) and notices a screen
// that spins: one that peeks many times in a row and neither gets a key nor changes.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "console/scripted_terminal.h"
#include "soak/key_stream.h"

namespace tv::soak {

// Thrown out of the game to stop the soak at a broken invariant.
struct SoakFailure {
  std::string what;
};

// Thrown out of the game when the soak has typed all its keys.
struct KeysUsedUp {};

// What the game is doing as it asks for a key.
struct ReadContext {
  bool wait;       // false: the game only peeks
  bool lineInput;  // a line is being typed (the cursor is shown)
};

class MonkeyTerminal : public Terminal {
 public:
  // Peeks in a row without a key or a change of the screen that count as spinning.
  static constexpr int kSpinLimit = 50;

  // `check` runs before every read, that is after the game has acted on the previous key.
  MonkeyTerminal(ScriptedTerminal& keys, KeyStream& stream, std::uint64_t keyBudget,
                 std::function<void(const ReadContext&)> check);

  void show(const ScreenBuffer& screen, const CursorView& cursor, const Focus& focus) override;
  KeyEvent readKey(bool wait) override;
  void discardTypeahead() override { keys_.discardTypeahead(); }
  void sleep(std::chrono::microseconds duration) override { keys_.sleep(duration); }

  // The program starts again: the key log starts afresh.
  void startProgram() { sinceStart_.clear(); }

  std::uint64_t keysTyped() const { return typed_; }
  const std::vector<KeyEvent>& keysSinceStart() const { return sinceStart_; }

 private:
  KeyEvent typeKey();

  ScriptedTerminal& keys_;
  KeyStream& stream_;
  std::uint64_t budget_;
  std::function<void(const ReadContext&)> check_;
  bool lineInput_ = false;
  bool lastReadGaveKey_ = false;
  int emptyPeeks_ = 0;
  std::uint64_t typed_ = 0;
  std::vector<KeyEvent> sinceStart_;
};

}  // namespace tv::soak
