# Cross-building the Windows console program on Debian with its mingw-w64 (the posix thread
# model, for std::thread and std::mutex): cmake --toolchain cmake/mingw-w64.cmake.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(TORVENKAS_MINGW_PREFIX x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${TORVENKAS_MINGW_PREFIX}-gcc-posix)
set(CMAKE_CXX_COMPILER ${TORVENKAS_MINGW_PREFIX}-g++-posix)
set(CMAKE_RC_COMPILER ${TORVENKAS_MINGW_PREFIX}-windres)
set(CMAKE_FIND_ROOT_PATH /usr/${TORVENKAS_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
