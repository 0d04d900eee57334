# The one list of warnings for the whole project: the game, its terminals, its tests, the
# soak, the bench, the web build and the fuzzers (a CMake project of its own that includes
# this file too).
# TORVENKAS_WERROR makes them errors, as CI builds.
include_guard(GLOBAL)

option(TORVENKAS_WERROR "Treat warnings as errors" OFF)

set(TORVENKAS_WARNINGS -Wall -Wextra -Wpedantic -Wconversion -Wshadow)
# clang's -Wconversion also covers sign conversions, which g++'s does not in C++: both
# compilers hold the code to the same set.
if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  list(APPEND TORVENKAS_WARNINGS -Wno-sign-conversion)
endif()
if(TORVENKAS_WERROR)
  list(APPEND TORVENKAS_WARNINGS -Werror)
endif()

# Every target defined after this, in this directory and below, is built with them.
add_compile_options(${TORVENKAS_WARNINGS})
