// The data directory's side on Windows. The user's places come from the environment the
// system gives every process (APPDATA, USERPROFILE), read as UTF-16, rather than from the
// shell's known folders, which would add the shell's and COM's libraries to a program that
// otherwise needs only KERNEL32 and the C runtime.

#include <windows.h>

#include <cerrno>
#include <system_error>

#include "console/platform/text_paths.h"
#include "console/platform/user_directories.h"
#include "console/platform/windows_errors.h"

namespace tv::platform {

namespace {

std::string errnoText(int error) { return std::generic_category().message(error); }

// The reason of the call that just failed, in the words the POSIX build gives it.
int errnoOfLastError() { return errnoOfWindowsError(GetLastError()); }

std::filesystem::path absoluteFromEnvironment(const char* name) {
  std::filesystem::path path = pathFromUtf8(environmentValue(name).value_or(""));
  return path.is_absolute() ? path : std::filesystem::path();
}

// Whether the path can be opened with the rights given; why not, else nothing.
std::optional<std::string> openingRefusal(const std::filesystem::path& path, DWORD access,
                                          DWORD flags) {
  const HANDLE handle =
      CreateFileW(path.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                  nullptr, OPEN_EXISTING, flags, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return errnoText(errnoOfLastError());
  CloseHandle(handle);
  return std::nullopt;
}

}  // namespace

std::string userDataHome() {
  if (const std::filesystem::path appData = absoluteFromEnvironment("APPDATA"); !appData.empty()) {
    return utf8Of(appData);
  }
  const std::filesystem::path profile = absoluteFromEnvironment("USERPROFILE");
  if (profile.empty()) return {};
  return utf8Of(profile / L"AppData" / L"Roaming");
}

// A new directory takes its rights from its parent: in the player's profile, the player's.
// A path through a file is "Not a directory", as POSIX says.
std::optional<std::string> makeDirectory(const std::filesystem::path& dir) {
  if (GetFileAttributesW(dir.c_str()) != INVALID_FILE_ATTRIBUTES) return std::nullopt;
  if (errnoOfLastError() != ENOENT) return errnoText(errnoOfLastError());
  if (const DWORD parent = GetFileAttributesW(dir.parent_path().c_str());
      parent != INVALID_FILE_ATTRIBUTES && (parent & FILE_ATTRIBUTE_DIRECTORY) == 0) {
    return errnoText(ENOTDIR);
  }
  if (CreateDirectoryW(dir.c_str(), nullptr) != 0 || GetLastError() == ERROR_ALREADY_EXISTS) {
    return std::nullopt;
  }
  return errnoText(errnoOfLastError());
}

// The rights to list the directory and to add files to it, asked of the system by opening
// it with them, as POSIX's access() asks.
std::optional<std::string> directoryRefusal(const std::filesystem::path& dir) {
  const DWORD attributes = GetFileAttributesW(dir.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return errnoText(errnoOfLastError());
  if ((attributes & FILE_ATTRIBUTE_DIRECTORY) == 0) return errnoText(ENOTDIR);
  return openingRefusal(dir, FILE_LIST_DIRECTORY | FILE_ADD_FILE | FILE_TRAVERSE,
                        FILE_FLAG_BACKUP_SEMANTICS);
}

std::optional<std::string> sharedFileRefusal(const std::filesystem::path& file) {
  const DWORD attributes = GetFileAttributesW(file.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    const int code = errnoOfLastError();
    return code == ENOENT ? std::nullopt : std::optional<std::string>(errnoText(code));
  }
  if ((attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) != 0) {
    return std::string("not a regular file");
  }
  if ((attributes & FILE_ATTRIBUTE_READONLY) != 0) return errnoText(EACCES);
  return openingRefusal(file, GENERIC_READ | GENERIC_WRITE, FILE_FLAG_OPEN_REPARSE_POINT);
}

}  // namespace tv::platform
