#include "app/data_dir.h"

#include <cstdlib>

#include "app/visible_text.h"
#include "career/best_player_record.h"
#include "console/platform/user_directories.h"

namespace tv {
namespace {

std::string environmentValue(const char* name) {
  const char* value = std::getenv(name);
  return value == nullptr ? std::string() : std::string(value);
}

// A relative HOME names no one place; the password database's entry is taken instead.
std::string homeDirectory() {
  std::string home = environmentValue("HOME");
  if (std::filesystem::path(home).is_absolute()) return home;
  return platform::homeFromUserDatabase();
}

}  // namespace

DataDirSources dataDirSourcesFromEnvironment(std::optional<std::string> dirOption) {
  return {std::move(dirOption), environmentValue("TORVENKAS_DIR"),
          environmentValue("XDG_DATA_HOME"), homeDirectory()};
}

std::variant<std::filesystem::path, std::string> chooseDataDir(const DataDirSources& sources) {
  // Paths are built explicitly: a bare string would become the error alternative.
  if (sources.dirOption && !sources.dirOption->empty())
    return std::filesystem::path(*sources.dirOption);
  if (!sources.torvenkasDir.empty()) return std::filesystem::path(sources.torvenkasDir);
  // A relative XDG_DATA_HOME is invalid and is ignored, as the base-directory rules say.
  const std::filesystem::path xdg(sources.xdgDataHome);
  if (xdg.is_absolute()) return xdg / "torvenkas";
  if (!std::filesystem::path(sources.home).is_absolute()) {
    return std::string("no home directory to keep the game's files in; name one with --dir DIR");
  }
  return std::filesystem::path(sources.home) / ".local" / "share" / "torvenkas";
}

std::optional<std::string> prepareDataDir(const std::filesystem::path& dir) {
  std::filesystem::path prefix;
  for (const auto& part : dir) {
    prefix /= part;
    if (auto error = platform::makeDirectory(prefix)) return error;
  }
  return platform::directoryRefusal(dir);
}

std::filesystem::path sharedRecordDirFromEnvironment() {
  const std::string named = environmentValue("TORVENKAS_SHARED_DIR");
  return named.empty() ? std::filesystem::path(kSharedRecordDir) : std::filesystem::path(named);
}

std::optional<std::string> sharedRecordRefusal(const std::filesystem::path& sharedDir) {
  // Read too: the directory is opened to be locked while the record is written.
  if (auto refusal = platform::directoryRefusal(sharedDir)) return refusal;
  // The record itself as a link or anything but a file, which every member of the group may
  // have put there, is not followed: it could lead a player's game to a file of their own.
  return platform::sharedFileRefusal(sharedDir / std::string(kBestPlayerFile));
}

std::variant<RecordDir, std::string> chooseRecordDir(RecordChoice choice,
                                                     const std::filesystem::path& filesDir,
                                                     const std::filesystem::path& sharedDir,
                                                     const std::optional<std::string>& refusal) {
  const RecordDir own{.dir = filesDir, .shared = false};
  const RecordDir shared{.dir = sharedDir, .shared = true};
  switch (choice) {
    case RecordChoice::Own: return own;
    case RecordChoice::Shared:
      if (refusal) {
        return "cannot keep the best player's record in '" +
               visibleText((sharedDir / std::string(kBestPlayerFile)).string()) + "' (" + *refusal +
               "); play with --record own";
      }
      return shared;
    case RecordChoice::Automatic: break;
  }
  return refusal ? own : shared;
}

std::string describeRecordDir(const RecordDir& record) {
  std::string text = (record.dir / std::string(kBestPlayerFile)).string();
  text += record.shared ? " (shared by this machine's players)" : " (your own)";
  return text;
}

std::string dataDirRefusal(const std::filesystem::path& dir, const std::string& reason) {
  return "cannot keep the game's files in '" + visibleText(dir.string()) + "' (" + reason +
         "); name another directory with --dir DIR";
}

}  // namespace tv
