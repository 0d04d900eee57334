#pragma once
// The system's side of the game's data directory (app/data_dir.h): the user's home where the
// environment names none, and the checks that the directories and the shared record may be
// used. Reasons are the system's own words for its error.

#include <filesystem>
#include <optional>
#include <string>

namespace tv::platform {

// The home directory the user database gives this user; empty when it gives none.
std::string homeFromUserDatabase();

// The directory there already, or made now (for the user alone); why not, else nothing.
std::optional<std::string> makeDirectory(const std::filesystem::path& dir);

// Why the game may not read, write and enter the directory (none there, not a directory, no
// permission), else nothing.
std::optional<std::string> directoryRefusal(const std::filesystem::path& dir);

// Why the file may not be read and written in place: a link or anything but a regular file
// is refused without being followed. A missing file is no refusal.
std::optional<std::string> sharedFileRefusal(const std::filesystem::path& file);

}  // namespace tv::platform
