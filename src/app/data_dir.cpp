#include "app/data_dir.h"

#include "app/visible_text.h"
#include "career/best_player_record.h"
#include "console/platform/text_paths.h"
#include "console/platform/user_directories.h"

namespace tv {
namespace {

std::string environmentValue(const char* name) {
  return platform::environmentValue(name).value_or("");
}

}  // namespace

DataDirSources dataDirSourcesFromEnvironment(std::optional<std::string> dirOption) {
  return {std::move(dirOption), environmentValue("TORVENKAS_DIR"), platform::userDataHome()};
}

std::variant<std::filesystem::path, std::string> chooseDataDir(const DataDirSources& sources) {
  // Paths are built explicitly: a bare string would become the error alternative.
  if (sources.dirOption && !sources.dirOption->empty()) {
    return platform::pathFromUtf8(*sources.dirOption);
  }
  if (!sources.torvenkasDir.empty()) return platform::pathFromUtf8(sources.torvenkasDir);
  // A relative one would put the files wherever the game is started: it counts as none.
  const std::filesystem::path home = platform::pathFromUtf8(sources.dataHome);
  if (!home.is_absolute()) {
    return std::string("no home directory to keep the game's files in; name one with --dir DIR");
  }
  return home / "torvenkas";
}

// Each missing directory from the top, the root (a drive, a network share) taken as there.
std::optional<std::string> prepareDataDir(const std::filesystem::path& dir) {
  std::filesystem::path prefix;
  for (const auto& part : dir) {
    prefix /= part;
    if (!prefix.has_relative_path()) continue;
    if (auto error = platform::makeDirectory(prefix)) return error;
  }
  return platform::directoryRefusal(dir);
}

std::filesystem::path sharedRecordDirFromEnvironment() {
  const std::string named = environmentValue("TORVENKAS_SHARED_DIR");
  if (!named.empty()) return platform::pathFromUtf8(named);
  const std::filesystem::path installed(kSharedRecordDir);
  return installed.is_absolute() ? installed : std::filesystem::path();
}

std::optional<std::string> sharedRecordRefusal(const std::filesystem::path& sharedDir) {
  if (sharedDir.empty()) return std::string("none on this system");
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
               visibleText(platform::utf8Of(sharedDir / std::string(kBestPlayerFile))) + "' (" +
               *refusal + "); play with --record own";
      }
      return shared;
    case RecordChoice::Automatic: break;
  }
  return refusal ? own : shared;
}

std::string describeRecordDir(const RecordDir& record) {
  std::string text = platform::utf8Of(record.dir / std::string(kBestPlayerFile));
  text += record.shared ? " (shared by this machine's players)" : " (your own)";
  return text;
}

std::string dataDirRefusal(const std::filesystem::path& dir, const std::string& reason) {
  return "cannot keep the game's files in '" + visibleText(platform::utf8Of(dir)) + "' (" + reason +
         "); name another directory with --dir DIR";
}

}  // namespace tv
