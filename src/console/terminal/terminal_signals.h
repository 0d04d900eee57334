#pragma once
// The real terminal's signals. Signals are process-wide, and so is this. Every signal whose
// default action ends the process only records itself and wakes the waiting game, which
// unwinds to main, restores the terminal and then ends with that signal's own status; a
// crash puts the terminal back in the handler itself; a change of window size (or a stop
// and continue) wakes the game to draw the picture afresh; a stop is made at the game's next
// wait, with the terminal given back while it lasts.

#include <string_view>

namespace tv {

// The tty's modes as the game found them, for every way out; false when there is no tty.
bool saveTerminalModes();
void restoreTerminalModes();

// What the crash handler writes to put the terminal back (the first 256 bytes).
void setCrashRestoreBytes(std::string_view bytes);
// Where it writes them: the game's own output, which does not block (stdout when none).
void setCrashRestoreOutput(int descriptor);

// Installs the handlers and the self-pipe that wakes a waiting poll(); stop undoes both.
void startSignalHandling();
void stopSignalHandling();

// The signal that ends the game, 0 while none; endAs records one when none is yet.
int endingSignal();
void endAs(int signal);
// The ending is a hang-up (SIGHUP, also the terminal gone) or SIGTERM: the game is not cut
// short where it stands, but ends at its next wait for a key, keeping the running game.
bool endingKeepsGame();

// True once after each change of window size; windowChanged() only looks.
bool takeWindowChange();
bool windowChanged();

// True once after each SIGTSTP; stopProcess then stops the process as SIGTSTP would have.
bool takeStopRequest();
void stopProcess();
// The picture is to be drawn afresh, as after a change of window size.
void markWindowChanged();

// The self-pipe's end to poll beside the terminal, and emptying it once woken.
int wakeDescriptor();
void drainWakeUps();

}  // namespace tv
