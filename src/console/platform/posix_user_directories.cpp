/*
 * Finds the place for a user's data and checks that a directory or file can be used. Only absolute
 * paths are accepted from the environment or the user database. The checks answer the other way
 * round from a bool: an empty optional means success, a text says why not.
 */
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "console/platform/text_paths.h"
#include "console/platform/user_directories.h"

namespace tv::platform {

namespace {

std::string errnoText(int error) { return std::generic_category().message(error); }

}  // namespace

namespace {

std::string homeFromUserDatabase() {
  if (const passwd* entry = getpwuid(getuid()); entry != nullptr && entry->pw_dir != nullptr) {
    return entry->pw_dir;
  }
  return {};
}

// A relative HOME names no one place; the user database's entry is taken instead.
std::filesystem::path homeDirectory() {
  std::filesystem::path home(environmentValue("HOME").value_or(""));
  // An unset or empty HOME is not absolute either, so it also falls through to the user database.
  if (home.is_absolute()) return home;
  return homeFromUserDatabase();
}

}  // namespace

std::string userDataHome() {
  const std::filesystem::path xdg(environmentValue("XDG_DATA_HOME").value_or(""));
  if (xdg.is_absolute()) return xdg.string();
  const std::filesystem::path home = homeDirectory();
  if (!home.is_absolute()) return {};
  return (home / ".local" / "share").string();
}

std::optional<std::string> makeDirectory(const std::filesystem::path& dir) {
  struct stat status {};
  // Whatever already has the name passes, even a plain file; directoryRefusal is what tells them
  // apart.
  if (stat(dir.c_str(), &status) == 0) return std::nullopt;
  if (errno != ENOENT) return errnoText(errno);
  // EEXIST means another process made it since the stat. Parents are not made: a missing one comes
  // back as ENOENT's text.
  if (mkdir(dir.c_str(), S_IRWXU) == 0 || errno == EEXIST) return std::nullopt;
  return errnoText(errno);
}

std::optional<std::string> directoryRefusal(const std::filesystem::path& dir) {
  struct stat status {};
  if (stat(dir.c_str(), &status) != 0) return errnoText(errno);
  if (!S_ISDIR(status.st_mode)) return errnoText(ENOTDIR);
  if (access(dir.c_str(), R_OK | W_OK | X_OK) != 0) return errnoText(errno);
  return std::nullopt;
}

std::optional<std::string> sharedFileRefusal(const std::filesystem::path& file) {
  struct stat status {};
  // lstat looks at a link itself, so the regular-file test below turns it away.
  if (lstat(file.c_str(), &status) != 0) {
    return errno == ENOENT ? std::nullopt : std::optional<std::string>(errnoText(errno));
  }
  if (!S_ISREG(status.st_mode)) return std::string("not a regular file");
  if (access(file.c_str(), R_OK | W_OK) != 0) return errnoText(errno);
  return std::nullopt;
}

}  // namespace tv::platform
