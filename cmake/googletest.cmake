# GoogleTest from its sources, for a build whose standard library differs from the one the
# system's GoogleTest library was built with (libc++). Included before the warnings list, so
# that its own code is built with its own flags; its headers count as system headers.
include_guard(GLOBAL)

set(TORVENKAS_GTEST_SOURCE "" CACHE PATH
    "GoogleTest's source tree to build with the game (e.g. /usr/src/googletest); empty: the installed GoogleTest")

if(TORVENKAS_GTEST_SOURCE AND BUILD_TESTING)
  set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  add_subdirectory(${TORVENKAS_GTEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
endif()
