// The file layer's calls on Windows (Win32, as mingw-w64 builds it). A descriptor is the C
// runtime's int over a Win32 handle (_open_osfhandle), so the file layer above keeps its ints;
// every read and write goes to the handle itself, so no byte is ever translated (the files
// are the same bytes as on Linux, CR LF written by the file layer). Files are opened sharing
// reading, writing and deleting, as POSIX files are: another copy reading a save never keeps
// this one from renaming over it. Windows' errors become the errno values the file layer
// reads (windows_errors.h).

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cerrno>
#include <map>
#include <mutex>

#include "console/platform/file_calls.h"
#include "console/platform/text_paths.h"
#include "console/platform/windows_errors.h"
#include "console/platform/windows_text.h"

namespace tv::platform {

namespace {

constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
constexpr DWORD kLargestTransfer = 1U << 30;

// errno set from the thread's last Windows error; for the calls' failure returns.
void setErrnoFromLastError() { errno = errnoOfWindowsError(GetLastError()); }

std::wstring nativeOf(const std::filesystem::path& path) {
  return path.empty() ? std::wstring(L".") : path.native();
}

HANDLE handleOf(int fd) {
  const intptr_t handle = _get_osfhandle(fd);
  if (handle == -1) errno = EBADF;
  return reinterpret_cast<HANDLE>(handle);
}

// The handle as a C runtime descriptor, or -1 (the handle closed).
int descriptorOf(HANDLE handle, int flags) {
  if (handle == INVALID_HANDLE_VALUE) {
    setErrnoFromLastError();
    return -1;
  }
  const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(handle), flags | _O_BINARY);
  if (fd < 0) {
    CloseHandle(handle);
    errno = EMFILE;
  }
  return fd;
}

// What a descriptor of an open directory stands for: the directory's path, for the calls
// that name an entry in it, and the handle of its lock file while the lock is held.
struct OpenDirectory {
  std::filesystem::path path;
  HANDLE lock = INVALID_HANDLE_VALUE;
};

std::mutex gDirectoriesMutex;
std::map<int, OpenDirectory> gDirectories;

std::optional<std::filesystem::path> directoryPathOf(int fd) {
  const std::scoped_lock lock(gDirectoriesMutex);
  const auto found = gDirectories.find(fd);
  if (found == gDirectories.end()) {
    errno = EBADF;
    return std::nullopt;
  }
  return found->second.path;
}

// A link as POSIX has one: a symbolic link or a junction. Other reparse points (a cloud
// file's placeholder, a deduplicated file) are files.
bool isLink(HANDLE handle, DWORD attributes) {
  if ((attributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0) return false;
  FILE_ATTRIBUTE_TAG_INFO tag{};
  if (GetFileInformationByHandleEx(handle, FileAttributeTagInfo, &tag, sizeof tag) == 0) {
    return true;
  }
  return tag.ReparseTag == IO_REPARSE_TAG_SYMLINK || tag.ReparseTag == IO_REPARSE_TAG_MOUNT_POINT;
}

// Windows has no user ids: a file's owner is a security identifier, and the game's
// directories are in the player's own profile, where only the player's programs write. So
// every file counts as the player's (owner 0, as effectiveUser() is 0): the backups of
// killed commits are put back or tidied as the player's own, as they are on POSIX in a
// directory only the player writes in. Permissions are the read-only attribute: without it
// the owner's write bit is set.
std::optional<FileStatus> statusOfHandle(HANDLE handle, bool linksAreOther) {
  BY_HANDLE_FILE_INFORMATION info{};
  if (GetFileInformationByHandle(handle, &info) == 0) {
    setErrnoFromLastError();
    return std::nullopt;
  }
  FileStatus status;
  const bool directory = (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
  if (linksAreOther && isLink(handle, info.dwFileAttributes)) {
    status.kind = FileKind::Other;
  } else if (directory) {
    status.kind = FileKind::Directory;
  } else if (GetFileType(handle) == FILE_TYPE_DISK) {
    status.kind = FileKind::Regular;
  }
  status.size = (static_cast<std::uint64_t>(info.nFileSizeHigh) << 32U) | info.nFileSizeLow;
  const bool readOnly = (info.dwFileAttributes & FILE_ATTRIBUTE_READONLY) != 0;
  status.permissions = directory ? 0777U : (readOnly ? 0444U : 0666U);
  status.device = info.dwVolumeSerialNumber;
  status.inode = (static_cast<std::uint64_t>(info.nFileIndexHigh) << 32U) | info.nFileIndexLow;
  return status;
}

std::optional<FileStatus> statusOfPath(const std::filesystem::path& path, bool followLinks) {
  const DWORD flags =
      FILE_FLAG_BACKUP_SEMANTICS | (followLinks ? 0U : FILE_FLAG_OPEN_REPARSE_POINT);
  const HANDLE handle = CreateFileW(nativeOf(path).c_str(), FILE_READ_ATTRIBUTES, kShareAll,
                                    nullptr, OPEN_EXISTING, flags, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    setErrnoFromLastError();
    return std::nullopt;
  }
  std::optional<FileStatus> status = statusOfHandle(handle, !followLinks);
  const int code = errno;
  CloseHandle(handle);
  errno = code;
  return status;
}

bool readOnly(const std::filesystem::path& path) {
  const DWORD attributes = GetFileAttributesW(nativeOf(path).c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0 &&
         (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

}  // namespace

// Windows opens no file by waiting for a writer, as a POSIX FIFO would: there is nothing to
// take off again.
int openForReading(const std::filesystem::path& path) {
  return descriptorOf(CreateFileW(nativeOf(path).c_str(), GENERIC_READ, kShareAll, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr),
                      _O_RDONLY);
}

bool makeBlocking(int /*fd*/) { return true; }

// CREATE_NEW fails on any entry of the name, a link included, so nothing is written through
// one. A file without the owner's write bit is made read-only.
int createNewFile(const std::filesystem::path& path, unsigned permissions) {
  const DWORD attributes =
      (permissions & 0200U) != 0 ? FILE_ATTRIBUTE_NORMAL : FILE_ATTRIBUTE_READONLY;
  return descriptorOf(
      CreateFileW(nativeOf(path).c_str(), GENERIC_READ | GENERIC_WRITE, kShareAll, nullptr,
                  CREATE_NEW, attributes | FILE_FLAG_OPEN_REPARSE_POINT, nullptr),
      0);
}

// A directory's handle (FILE_FLAG_BACKUP_SEMANTICS opens one) as a descriptor, its path kept
// for the calls on its entries.
int openDirectory(const std::filesystem::path& directory) {
  const HANDLE handle =
      CreateFileW(nativeOf(directory).c_str(), FILE_READ_ATTRIBUTES | FILE_LIST_DIRECTORY,
                  kShareAll, nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    setErrnoFromLastError();
    return -1;
  }
  const std::optional<FileStatus> status = statusOfHandle(handle, false);
  if (!status || status->kind != FileKind::Directory) {
    CloseHandle(handle);
    errno = status ? ENOTDIR : errno;
    return -1;
  }
  const int fd = descriptorOf(handle, _O_RDONLY);
  if (fd < 0) return -1;
  const std::scoped_lock lock(gDirectoriesMutex);
  gDirectories[fd] =
      OpenDirectory{.path = directory.empty() ? std::filesystem::path(L".") : directory};
  return fd;
}

std::optional<FileStatus> statusOf(int fd) {
  const HANDLE handle = handleOf(fd);
  if (handle == INVALID_HANDLE_VALUE) return std::nullopt;
  return statusOfHandle(handle, false);
}

std::optional<FileStatus> statusAt(const std::filesystem::path& path) {
  return statusOfPath(path, true);
}

std::optional<FileStatus> linkStatusAt(const std::filesystem::path& path) {
  return statusOfPath(path, false);
}

std::optional<FileStatus> linkStatusIn(int directoryFd, const std::string& name) {
  const std::optional<std::filesystem::path> directory = directoryPathOf(directoryFd);
  if (!directory) return std::nullopt;
  return statusOfPath(*directory / pathFromUtf8(name), false);
}

long readSome(int fd, char* into, std::size_t size) {
  const HANDLE handle = handleOf(fd);
  if (handle == INVALID_HANDLE_VALUE) return -1;
  DWORD got = 0;
  const DWORD wanted = size < kLargestTransfer ? static_cast<DWORD>(size) : kLargestTransfer;
  if (ReadFile(handle, into, wanted, &got, nullptr) == 0) {
    if (GetLastError() == ERROR_BROKEN_PIPE) return 0;
    setErrnoFromLastError();
    return -1;
  }
  return static_cast<long>(got);
}

bool writeAll(int fd, std::string_view bytes) {
  const HANDLE handle = handleOf(fd);
  if (handle == INVALID_HANDLE_VALUE) return false;
  while (!bytes.empty()) {
    const DWORD wanted =
        bytes.size() < kLargestTransfer ? static_cast<DWORD>(bytes.size()) : kLargestTransfer;
    DWORD put = 0;
    if (WriteFile(handle, bytes.data(), wanted, &put, nullptr) == 0) {
      setErrnoFromLastError();
      return false;
    }
    if (put == 0) {
      errno = EIO;
      return false;
    }
    bytes.remove_prefix(put);
  }
  return true;
}

bool syncFile(int fd) {
  const HANDLE handle = handleOf(fd);
  if (handle == INVALID_HANDLE_VALUE) return false;
  if (FlushFileBuffers(handle) != 0) return true;
  setErrnoFromLastError();
  return false;
}

// A directory's descriptor takes its lock file with it (FILE_FLAG_DELETE_ON_CLOSE removes it).
bool closeFile(int fd) {
  {
    const std::scoped_lock lock(gDirectoriesMutex);
    if (const auto found = gDirectories.find(fd); found != gDirectories.end()) {
      if (found->second.lock != INVALID_HANDLE_VALUE) CloseHandle(found->second.lock);
      gDirectories.erase(found);
    }
  }
  return _close(fd) == 0;
}

// As POSIX's unlink, which asks nothing of the file's own mode: a read-only file is removed
// too, its attribute taken off first.
bool removeFile(const std::filesystem::path& path) {
  const std::wstring native = nativeOf(path);
  if (DeleteFileW(native.c_str()) != 0) return true;
  const DWORD error = GetLastError();
  if (error == ERROR_ACCESS_DENIED && readOnly(path)) {
    const DWORD attributes = GetFileAttributesW(native.c_str());
    if (SetFileAttributesW(native.c_str(), attributes & ~DWORD{FILE_ATTRIBUTE_READONLY}) != 0 &&
        DeleteFileW(native.c_str()) != 0) {
      return true;
    }
  }
  errno = errnoOfWindowsError(error);
  return false;
}

bool removeIn(int directoryFd, const std::string& name) {
  const std::optional<std::filesystem::path> directory = directoryPathOf(directoryFd);
  return directory && removeFile(*directory / pathFromUtf8(name));
}

// MOVEFILE_WRITE_THROUGH returns once the move is on the disk, which is why syncDirectory
// has nothing left to do.
bool renameFile(const std::filesystem::path& from, const std::filesystem::path& to) {
  if (MoveFileExW(nativeOf(from).c_str(), nativeOf(to).c_str(),
                  MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0) {
    return true;
  }
  setErrnoFromLastError();
  return false;
}

// FAT and exFAT answer ERROR_INVALID_FUNCTION, network shares ERROR_NOT_SUPPORTED,
// ERROR_INVALID_PARAMETER or ERROR_ACCESS_DENIED: each is a file system without links to the
// file layer, which copies instead (a copy that is refused too says so itself).
bool linkFile(const std::filesystem::path& from, const std::filesystem::path& to) {
  if (CreateHardLinkW(nativeOf(to).c_str(), nativeOf(from).c_str(), nullptr) != 0) return true;
  const DWORD error = GetLastError();
  errno = error == ERROR_ACCESS_DENIED || error == ERROR_INVALID_PARAMETER
              ? EPERM
              : errnoOfWindowsError(error);
  return false;
}

bool linkingUnsupported(int code) {
  return code == EMLINK || code == EPERM || code == EXDEV || code == ENOSYS || code == ENOTSUP ||
         code == EOPNOTSUPP;
}

// The read-only attribute is the one right of a file's own that refuses writing it; a
// directory's is no such refusal (Explorer sets it on folders it customises).
bool writingRefused(const std::filesystem::path& path) { return readOnly(path); }

// No owner to give (see statusOfHandle), and a writer replaces only a file without the
// read-only attribute, which a new file has not either.
void giveOwnerAndPermissions(int /*fd*/, const FileStatus& /*old*/) {}

// Windows flushes no directory by itself: a rename is on the disk when MoveFileExW returns
// (MOVEFILE_WRITE_THROUGH), and NTFS journals its directories' changes.
void syncDirectory(const std::filesystem::path& /*directory*/) {}

std::vector<std::string> entriesOf(int directoryFd) {
  std::vector<std::string> names;
  const std::optional<std::filesystem::path> directory = directoryPathOf(directoryFd);
  if (!directory) return names;
  WIN32_FIND_DATAW found{};
  const HANDLE search = FindFirstFileExW(nativeOf(*directory / L"*").c_str(), FindExInfoBasic,
                                         &found, FindExSearchNameMatch, nullptr, 0);
  if (search == INVALID_HANDLE_VALUE) return names;
  do {
    const std::wstring_view name = found.cFileName;
    if (name != L"." && name != L"..") names.push_back(utf8OfWide(name));
  } while (FindNextFileW(search, &found) != 0);
  FindClose(search);
  return names;
}

// A directory cannot be locked on Windows: the lock is its lock file, opened without sharing
// (another open of it, in any process, fails with a sharing violation) and removed when the
// lock's handle is closed, so it is there only while a copy writes, and a killed copy's is
// removed by the system with its handles. It is opened as itself, never through a link
// planted at its name. A lock file being removed just then refuses opens too: that is Busy,
// and the next try finds the name free; a name that cannot be opened for another reason (a
// directory there, a directory the player may not create files in) is a directory without
// locks, as a network mount without flock is on POSIX.
Locking tryLockDirectory(int directoryFd) {
  const std::scoped_lock lock(gDirectoriesMutex);
  const auto found = gDirectories.find(directoryFd);
  if (found == gDirectories.end()) return Locking::Unsupported;
  if (found->second.lock != INVALID_HANDLE_VALUE) return Locking::Locked;
  const std::wstring lockFile = nativeOf(found->second.path / pathFromUtf8(kDirectoryLockFile));
  const HANDLE handle = CreateFileW(
      lockFile.c_str(), DELETE | FILE_READ_ATTRIBUTES, 0, nullptr, OPEN_ALWAYS,
      FILE_ATTRIBUTE_HIDDEN | FILE_FLAG_DELETE_ON_CLOSE | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (handle != INVALID_HANDLE_VALUE) {
    found->second.lock = handle;
    return Locking::Locked;
  }
  const DWORD error = GetLastError();
  if (error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION) return Locking::Busy;
  if (error == ERROR_ACCESS_DENIED &&
      GetFileAttributesW(lockFile.c_str()) == INVALID_FILE_ATTRIBUTES &&
      (GetLastError() == ERROR_ACCESS_DENIED || GetLastError() == ERROR_DELETE_PENDING)) {
    return Locking::Busy;
  }
  return Locking::Unsupported;
}

unsigned long processId() { return GetCurrentProcessId(); }

// See statusOfHandle: every file is the player's.
std::uint32_t effectiveUser() { return 0; }

// Windows has no file size signal: a write past a limit simply fails.
struct FileSizeSignalIgnored::Previous {};

FileSizeSignalIgnored::FileSizeSignalIgnored() = default;

FileSizeSignalIgnored::~FileSizeSignalIgnored() = default;

}  // namespace tv::platform
