#pragma once
// The Windows console's control events, process-wide as the handler is: Ctrl+Break (and a
// Ctrl+C sent as an event) is the game's Break, taken at the next wait for a key; a close,
// logoff or shutdown is a hang-up: the handler, on a thread of its own, marks the ending,
// wakes the game, and holds the system's end of the process back (a few seconds at most,
// before Windows ends it anyway) until the game has kept its interrupted game at its next
// wait for a key and given the console back.

namespace tv::console_control {

// Installs the handler and makes the wake-up event; stop() removes the handler.
void start();
void stop();

// The event every wait of the game waits on beside its own: set by a control event.
void* wakeEvent();

// The breaks that came since the last call.
int takeBreaks();

// A close, logoff or shutdown came: the game is to be kept and the program to end.
bool ending();

// The game has been kept and the console given back: the handler lets the system go on.
void finished();

// What the handler does with one control event, on the system's thread for it: true when the
// game takes the event (every event but those a console program leaves to the system).
bool handleControlEvent(unsigned long event);

}  // namespace tv::console_control
