/*
 * Translates Windows error codes into errno values by searching a constant table from the top.
 * Several codes may share one errno: a sharing violation and a denied access both become EACCES.
 */
#include "console/platform/windows_errors.h"

#include <windows.h>

#include <cerrno>

namespace tv::platform {

namespace {

struct WindowsError {
  DWORD error;
  int code;
};

// clang-format off
constexpr WindowsError kErrnoOf[] = {
    {ERROR_FILE_NOT_FOUND, ENOENT},       {ERROR_PATH_NOT_FOUND, ENOENT},
    {ERROR_INVALID_DRIVE, ENOENT},        {ERROR_BAD_NETPATH, ENOENT},
    {ERROR_BAD_NET_NAME, ENOENT},         {ERROR_INVALID_NAME, ENOENT},
    {ERROR_BAD_PATHNAME, ENOENT},         {ERROR_ACCESS_DENIED, EACCES},
    {ERROR_SHARING_VIOLATION, EACCES},    {ERROR_LOCK_VIOLATION, EACCES},
    {ERROR_WRITE_PROTECT, EACCES},        {ERROR_NETWORK_ACCESS_DENIED, EACCES},
    {ERROR_DELETE_PENDING, EACCES},       {ERROR_CANNOT_MAKE, EACCES},
    {ERROR_DISK_FULL, ENOSPC},            {ERROR_HANDLE_DISK_FULL, ENOSPC},
    {ERROR_FILE_TOO_LARGE, EFBIG},
    {ERROR_FILE_EXISTS, EEXIST},          {ERROR_ALREADY_EXISTS, EEXIST},
    {ERROR_DIRECTORY, ENOTDIR},           {ERROR_DIR_NOT_EMPTY, ENOTEMPTY},
    {ERROR_NOT_SAME_DEVICE, EXDEV},       {ERROR_TOO_MANY_LINKS, EMLINK},
    {ERROR_INVALID_FUNCTION, ENOSYS},     {ERROR_NOT_SUPPORTED, ENOTSUP},
    {ERROR_PRIVILEGE_NOT_HELD, EPERM},    {ERROR_FILENAME_EXCED_RANGE, ENAMETOOLONG},
    {ERROR_TOO_MANY_OPEN_FILES, EMFILE},  {ERROR_INVALID_HANDLE, EBADF},
    {ERROR_BROKEN_PIPE, EPIPE},
};
// clang-format on

}  // namespace

// linkFile sends most of its errors through here and linkingUnsupported judges the result, so
// changing the EXDEV, EMLINK, ENOSYS or ENOTSUP rows changes which failures count as a lack of
// links.
int errnoOfWindowsError(unsigned long error) {
  for (const WindowsError& known : kErrnoOf) {
    if (known.error == error) return known.code;
  }
  // Zero, Windows' code for success, is not in the table and gives EIO too.
  return EIO;
}

}  // namespace tv::platform
