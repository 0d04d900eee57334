#pragma once
// The best player of all games played here: the money they finished with, their name and
// their company's four names. Held in six fields of the game state while the program runs,
// and in a small text file between runs.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "console/files/game_files.h"
#include "console/files/text_file.h"
#include "game/game_state.h"

namespace tv {

inline constexpr std::string_view kBestPlayerFile = "listan.lst";

// In the order the file keeps them.
struct BestPlayerRecord {
  float money = 0;
  std::string playerName;
  std::string companyName;
  std::string publisherName;
  std::string companyAbbrev;
  std::string companyCity;

  bool operator==(const BestPlayerRecord&) const = default;
};

// The record that stands while no file has been written: money 0, so the first completed
// game takes it.
BestPlayerRecord defaultBestPlayerRecord();

// The record as the game state holds it, and the record put there; the company's four names
// are the running game's own, so holding a record replaces them.
BestPlayerRecord heldRecord(const GameState& state);
void holdRecord(GameState& state, const BestPlayerRecord& record);

// What reading the file found. A missing file gives the default record; a file that cannot
// be read as a record gives the reason, and its record is not to be used.
struct RecordRead {
  enum class Status { Read, Missing, Unreadable };
  Status status = Status::Missing;
  BestPlayerRecord record = defaultBestPlayerRecord();
  FileError error = FileError::NotFound;  // why it was missing or unreadable
};

// The record file in the record's directory.
RecordRead readBestPlayerRecord(const GameFiles& files);

// Writes the record aside and renames it into place, so the file is the old record or the
// new one, never a mixture. A name holding a comma is written quoted, so it reads back whole.
// A record with more money that the file holds by now (another copy's, written while this
// game's player typed the name) is left standing. Nothing when written or left standing,
// else why not.
std::optional<FileError> writeBestPlayerRecord(const BestPlayerRecord& record,
                                               const GameFiles& files);

}  // namespace tv
