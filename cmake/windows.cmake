# The game for the Windows console: the game's libraries up to the app, the terminal's parts
# that need no tty, the console terminal (console/terminal/windows/) and main. Linked
# statically, so the program needs only what every Windows has (KERNEL32, msvcrt).
torvenkas_floor(torvenkas_windows_console FOLDERS console/terminal/windows
  LINKS torvenkas_terminal torvenkas_files)

add_executable(torvenkas src/main.cpp)
target_link_libraries(torvenkas PRIVATE torvenkas_app torvenkas_windows_console)
target_compile_definitions(torvenkas PRIVATE TORVENKAS_VERSION="${PROJECT_VERSION}")
target_link_options(torvenkas PRIVATE -static -static-libgcc -static-libstdc++)
