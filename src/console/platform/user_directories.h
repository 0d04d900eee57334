#pragma once
// The system's side of the game's data directory (app/data_dir.h): where the system keeps a
// user's data, and the checks that the directories and the shared record may be
// used. Reasons are the system's own words for its error.

#include <filesystem>
#include <optional>
#include <string>

namespace tv::platform {

// Where this system keeps a user's data, as UTF-8 text: on POSIX $XDG_DATA_HOME when it is
// absolute (a relative one is invalid, as the base-directory rules say), else
// ~/.local/share of an absolute $HOME or of the user database's home; on Windows
// %APPDATA%, else the profile's AppData\Roaming. Empty when none is named.
std::string userDataHome();

// The directory there already, or made now (for the user alone); why not, else nothing.
std::optional<std::string> makeDirectory(const std::filesystem::path& dir);

// Why the game may not read, write and enter the directory (none there, not a directory, no
// permission), else nothing.
std::optional<std::string> directoryRefusal(const std::filesystem::path& dir);

// Why the file may not be read and written in place: a link or anything but a regular file
// is refused without being followed. A missing file is no refusal.
std::optional<std::string> sharedFileRefusal(const std::filesystem::path& file);

}  // namespace tv::platform
