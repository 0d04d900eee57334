#pragma once
// The directory the game keeps its files in. By default the player's own data directory
// ($XDG_DATA_HOME/torvenkas, else ~/.local/share/torvenkas), so that the game started from
// anywhere finds the same saves; --dir or TORVENKAS_DIR names another. Choosing is a pure
// function of its sources; preparing is the one step that touches the file system.

#include <filesystem>
#include <optional>
#include <string>
#include <variant>

namespace tv {

// Where the directory may come from, strongest first; an empty text counts as not given.
struct DataDirSources {
  std::optional<std::string> dirOption;  // --dir
  std::string torvenkasDir;              // $TORVENKAS_DIR
  std::string xdgDataHome;               // $XDG_DATA_HOME
  std::string home;                      // an absolute $HOME, else the password database's entry
};

// The sources as this process sees them.
DataDirSources dataDirSourcesFromEnvironment(std::optional<std::string> dirOption);

// The directory, or why none can be named.
std::variant<std::filesystem::path, std::string> chooseDataDir(const DataDirSources& sources);

// Makes the directory and any missing parents (mode 0700, as for a player's private data)
// and checks that the game can read and write in it. Why it cannot, else nothing.
std::optional<std::string> prepareDataDir(const std::filesystem::path& dir);

// The one line the game refuses to start with, the directory's control characters made
// visible.
std::string dataDirRefusal(const std::filesystem::path& dir, const std::string& reason);

}  // namespace tv
