#pragma once
// The directory the game keeps its files in. By default the player's own data directory
// ($XDG_DATA_HOME/torvenkas, else ~/.local/share/torvenkas; %APPDATA%\torvenkas on Windows),
// so that the game started from anywhere finds the same saves; --dir or TORVENKAS_DIR names
// another. Texts are UTF-8, whatever the system's paths are. Choosing is a pure
// function of its sources; preparing is the one step that touches the file system.
//
// The best player's record may live elsewhere: on a machine where the game is installed for
// everyone, one record in the games directory (root:games, group-writable) is shared by the
// players who may write it, as games on shared machines keep their high scores; a player who
// may not keeps the record beside their own files.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace tv {

// Where the directory may come from, strongest first; an empty text counts as not given.
struct DataDirSources {
  std::optional<std::string> dirOption;  // --dir
  std::string torvenkasDir;              // $TORVENKAS_DIR
  std::string dataHome;  // where the system keeps the user's data (platform::userDataHome)
};

// The sources as this process sees them.
DataDirSources dataDirSourcesFromEnvironment(std::optional<std::string> dirOption);

// The directory, or why none can be named.
std::variant<std::filesystem::path, std::string> chooseDataDir(const DataDirSources& sources);

// Makes the directory and any missing parents (mode 0700 on POSIX, as for a player's private
// data; on Windows the rights of the profile they are made in) and checks that the game can
// read and write in it. Why it cannot, else nothing.
std::optional<std::string> prepareDataDir(const std::filesystem::path& dir);

// The one line the game refuses to start with, the directory's control characters made
// visible.
std::string dataDirRefusal(const std::filesystem::path& dir, const std::string& reason);

// The shared record's directory of an installed game; TORVENKAS_SHARED_DIR names another
// (a test's, or an administrator's who keeps it elsewhere). Windows has none: the path is
// not absolute there (it would lie on the current drive, whose root every user may make
// folders in), so the empty path stands for it and only a directory named is shared.
inline constexpr std::string_view kSharedRecordDir = "/var/games/torvenkas";
std::filesystem::path sharedRecordDirFromEnvironment();

// --record shared, --record own, or neither.
enum class RecordChoice { Automatic, Shared, Own };

struct RecordDir {
  std::filesystem::path dir;
  bool shared = false;
};

// Why this player may not read and write the record in the shared directory (none there,
// or no permission for the directory or the file), else nothing. Checked with the player's
// own rights: the game is never installed setuid or setgid.
std::optional<std::string> sharedRecordRefusal(const std::filesystem::path& sharedDir);

// Own: the files' directory. Shared: the shared directory, or the refusal's text when it
// may not be written. Automatic: the shared directory when it may be written, else the
// files' directory.
std::variant<RecordDir, std::string> chooseRecordDir(RecordChoice choice,
                                                     const std::filesystem::path& filesDir,
                                                     const std::filesystem::path& sharedDir,
                                                     const std::optional<std::string>& refusal);

// The --help line's words for the record in use: its file, and whose it is.
std::string describeRecordDir(const RecordDir& record);

}  // namespace tv
