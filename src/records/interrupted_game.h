#pragma once
// The interrupted game: the running game as a hang-up left it (a closed terminal, a dropped
// connection, SIGTERM, a hidden or closed page), kept in a save of its own beside the two
// slots and offered at the next start. It is a save like a slot's, in the same format and
// through the same file transaction, under names no slot has; the slots and the best-player
// record are never touched by it. Once the player has answered its question it is gone.

#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "console/files/text_file.h"
#include "game/game.h"
#include "game/game_state.h"
#include "game/screen.h"
#include "records/save_slots.h"

namespace tv {

inline constexpr SaveFileNames kInterruptedGameFiles{"save000.sav", "save000.kts"};

// Its title: when it was interrupted, by the local clock ("Keskeytetty 25.12.2026 klo 14.05").
std::string interruptedGameTitle(std::time_t when);

// Writes the state as the interrupted game under the title; the state does not change.
std::optional<FileError> writeInterruptedGame(const GameState& state, const GameFiles& files,
                                              std::string_view title);

struct InterruptedGame {
  SaveRecord record;
  std::string title;
};

// Whether either of its files is in the directory.
bool interruptedGameExists(const GameFiles& files);
// The whole save and its title, or why it cannot be read (a title file that cannot be read
// is an empty title, as a slot's is).
std::variant<InterruptedGame, FileError> readInterruptedGame(const GameFiles& files);
// Both files removed, under the directory's lock.
void removeInterruptedGame(const GameFiles& files);

// Where a program starts: the interrupted game's question when there is one, else the title.
Screen openingScreen(const Game& game);

// The question before the title screen: the company, the year and the money, and whether to
// go on. "k" loads it as the quick load does and goes to the company menu; any other answer
// leaves it and goes to the title. Either way it is removed; one that cannot be read is
// reported with its file error and removed.
Screen showInterruptedGame(Game& game);

}  // namespace tv
