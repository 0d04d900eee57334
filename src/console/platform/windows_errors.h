#pragma once
// Windows' error codes as the errno values the game's file layer and its directory checks
// read, one table for every Windows file of the platform room (windows_errors.cpp). A code
// it does not name is EIO.

namespace tv::platform {

int errnoOfWindowsError(unsigned long error);

}  // namespace tv::platform
