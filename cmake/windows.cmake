# The optimisation of the Linux builds (RelWithDebInfo, the package's -O2): GCC 12's -O3
# warns of overlapping copies inside libstdc++'s own string code that cannot happen (GCC bug
# 105651), which would fail the build with warnings as errors. Read at the end of each
# directory, so it holds for every target, the floors defined before this file included.
set(CMAKE_CXX_FLAGS_RELEASE "-O2 -DNDEBUG")

# The game for the Windows console: the game's libraries up to the app, the terminal's parts
# that need no tty, the console terminal (console/terminal/windows/) and its main. Linked
# statically, so the program needs only what every Windows has (KERNEL32, msvcrt). Nothing
# that brings user32 with it (shell32, winmm): a console program with user32 loaded is no
# longer told of a logoff or a shutdown, which would lose the running game. -municode: the
# main is wmain, its arguments split from the wide command line by the C runtime.
torvenkas_floor(torvenkas_windows_console FOLDERS console/terminal/windows
  LINKS torvenkas_terminal torvenkas_files)

add_executable(torvenkas src/windows_main.cpp)
target_link_libraries(torvenkas PRIVATE torvenkas_app torvenkas_windows_console)
target_compile_definitions(torvenkas PRIVATE TORVENKAS_VERSION="${PROJECT_VERSION}")
target_link_options(torvenkas PRIVATE -municode -static -static-libgcc -static-libstdc++)

# The unit tests, cross-built too, run under wine: CTest runs each test program (the listing
# of gtest_discover_tests included) through scripts/wine-run, which keeps a prefix of the
# build tree's own and one wine server for all of them.
if(BUILD_TESTING)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${TORVENKAS_SOURCE_ROOT}/scripts/wine-run)
  add_link_options(-static -static-libgcc -static-libstdc++)
  add_subdirectory(tests)
endif()
