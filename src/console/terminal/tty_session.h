#pragma once
// The game's hold on the real tty: its modes (raw, no echo) by termios, the screen taken and
// given back by the description's sequences, the window's size, the signals, and every wait
// (for output to drain, for a key, for a pause) woken at once by a signal that ends the game.
// Everything is given back on every way out: the destructor, exit(), a crash (the signal
// handler writes the bytes), and for as long as a stop (SIGTSTP) lasts.

#include <chrono>
#include <cstddef>
#include <string>
#include <string_view>

#include "console/terminal/terminal_description.h"
#include "console/terminal/terminal_policy.h"

namespace tv {

class KeyboardQueryAnswers;

class TtySession {
 public:
  // Sets up the locale and notes the tty's modes; changes nothing yet. Throws
  // std::runtime_error when standard input is not a terminal.
  TtySession();
  // Gives back whatever take() took.
  ~TtySession();
  TtySession(const TtySession&) = delete;
  TtySession& operator=(const TtySession&) = delete;

  // Takes the terminal: signals, raw modes, the alternate screen and keypad mode, and the
  // keyboard protocol where the terminal answers that it speaks it.
  void take(const TerminalDescription& description);
  // The bytes typed while take() waited for the terminal's answers (once).
  std::string takeKeysTypedAtStart();
  // Puts the terminal back as it was found (once; the destructor does it too).
  void giveBack();

  // The window's size now (a huge one as it is: the writer draws into its top rows).
  WindowSize windowSize() const;
  // True once after each change of window size (or a stop and continue).
  bool takeWindowChange();

  // Writes every byte, waiting while the terminal does not read. Throws ProgramEnded once an
  // ending signal has arrived; one that keeps the game only cuts the picture short.
  void write(std::string_view bytes);
  // Bytes are waiting to be read now.
  bool inputWaiting();
  // Waits up to `timeoutMs` (-1: for ever) for bytes to read, a change of window size or a
  // signal; true when bytes are there. A stop asked for is made here and in sleepUntil(). Throws
  // ProgramEnded on an ending signal or when the terminal has gone away.
  bool waitForInput(int timeoutMs);
  // Reads what is waiting (up to `size` bytes); 0 when a signal came first. Throws
  // ProgramEnded when the terminal has gone away.
  std::size_t read(char* bytes, std::size_t size);
  // Drops the bytes typed and not yet read.
  void discardInput();
  // A pause until `deadline` that an ending signal cuts short (by throwing ProgramEnded, or
  // by returning at once when the ending keeps the game); false when a change of window size
  // came first (the picture is to be drawn afresh).
  bool sleepUntil(std::chrono::steady_clock::time_point deadline);

  // Throws once an ending signal has arrived: TerminalHungUp for a hang-up or SIGTERM (the
  // game is kept), ProgramEnded for any other.
  static void throwIfEnded();
  // The signal that ended the game, 0 if none.
  static int endSignal();

 private:
  std::string giveBackBytes() const;
  void askKeyboardProtocol();
  bool readAnswers(KeyboardQueryAnswers& answers, int timeoutMs);
  bool writeAll(std::string_view bytes, int timeoutMs);
  void setRawModes();
  bool stopIfAsked();
  void openOutput();
  void closeOutput();

  TerminalDescription restore_;  // the sequences that give the screen back
  std::string takeBytes_;        // and those that take it
  bool keyboardFlagPushed_ = false;
  std::string typedAtStart_;  // keys typed while the terminal's answers were awaited

  int output_ = -1;  // the tty opened again for writing without blocking, else stdout
  bool ownOutput_ = false;
  int savedOutputFlags_ = -1;  // stdout's flags, while the game has it not block
  bool taken_ = false;
  bool writeCut_ = false;  // a picture was cut short: the terminal may be inside a sequence
};

}  // namespace tv
