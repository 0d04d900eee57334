#pragma once
// The two save slots. Each is a title file (one line: the title the player gave the save)
// and a save file in the game's directory: a line of fourteen numbers and the author's
// name, then a line each for the names the game also keeps (see SaveExtras). Saving and
// loading are rules on the state that return the error, if any; the screens show it. A
// failed save leaves the slot's files as they were, a failed load leaves the game as it was.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "console/files/game_files.h"
#include "console/files/text_file.h"
#include "game/game_state.h"

namespace tv {

// The names a save keeps after its fifteen values, in the order the file holds them. A
// reader of the fifteen values alone stops before them, so the file stays readable both
// ways; a file without them is loaded with the press and the rank worked out from its
// values (see applySaveRecord).
struct SaveExtras {
  std::string pressName;
  std::string rankTitle;
  std::string publisherName;
  std::string companyName;
  std::string companyAbbrev;
  std::string companyCity;
};

// The fifteen values a save keeps, in the order the save file holds them, and the names
// that follow them. Everything else of the game keeps its value from the running program
// when a save is loaded.
struct SaveRecord {
  float money = 0;
  float debt = 0;
  float year = 0;
  float yearProfit = 0;
  float authorFame = 0;
  float debtPaid = 0;
  float totalProfit = 0;
  float booksSold = 0;
  float totalBooksSold = 0;
  float pressBookCapacity = 0;
  float pressPictureCapacity = 0;  // the pictures before the pages
  float pressPageCapacity = 0;
  float bigProfitCount = 0;
  float promotionStage = 0;
  std::string authorName;
  std::optional<SaveExtras> extras;  // nothing for a file that ends after the author
};

SaveRecord saveRecordOf(const GameState& state);
// Without extras the names stay as they are, the press name becomes that of the press with
// the record's three capacities (kept when no press has them) and the rank title that of
// the record's promotion stage (kept for a stage the game never reaches).
void applySaveRecord(GameState& state, const SaveRecord& record);

// The slot a typed number names (1 or 2); nothing for any other number, 0 included.
std::optional<int> slotNumbered(float choice);

// Both slot titles afresh into slotName1 and slotName2. A title file that is missing or
// cannot be read shows as an empty title; nothing is written.
void readSlotTitles(const GameFiles& files, GameState& state);

// The whole record, or the error that stopped its reading (a missing or short file).
std::variant<SaveRecord, FileError> readSaveFile(const GameFiles& files, int slot);

// The same for a save file of another name than a slot's (the interrupted game's).
std::variant<SaveRecord, FileError> readSaveFileNamed(const GameFiles& files,
                                                      std::string_view name);
// A title file's one line; empty when it is missing or cannot be read.
std::string readTitleFile(const GameFiles& files, std::string_view name);

// The two files of a save: the save file and its title file.
struct SaveFileNames {
  std::string_view save;
  std::string_view title;
};

// Saves the game in the slot under the title: both files are written in full first, then
// put in place, the save file first and the title file after it, so a save that fails
// leaves the slot as it was. It holds the directory's lock throughout, so a copy of the game
// saving at the same moment goes before or after it; a copy stuck in its save for more than
// a few seconds makes this one save nothing (FileError::Busy). The state's title of the slot
// is the new one only when both are in place.
std::optional<FileError> saveGame(GameState& state, const GameFiles& files, int slot,
                                  std::string_view title);

// A save under names of its own, written and put in place as saveGame writes a slot's; the
// state is not changed (no slot's title is the new one).
std::optional<FileError> saveGameAs(const GameState& state, const GameFiles& files,
                                    const SaveFileNames& names, std::string_view title);

// Loads the slot's save: the whole record is read and checked first, and the state changes
// only when every item was there.
std::optional<FileError> loadGame(GameState& state, const GameFiles& files, int slot);

}  // namespace tv
