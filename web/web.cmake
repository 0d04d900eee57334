# The game for the web page, built with Emscripten (emcmake cmake): the game library, the
# terminal's parts that need no tty (its description, screen writer and key input), the
# page's terminal and the web main. The page around it (web/*.html, *.js, *.css, xterm.js,
# the font) is put beside the output by `make web`.

# ProgramEnded unwinds through the waits (Asyncify) as it does in the terminal: every part of
# the game is compiled and linked with exceptions.
target_compile_options(torvenkas_game PUBLIC -fexceptions)
target_link_options(torvenkas_game INTERFACE -fexceptions)

# Only what the web main needs from the terminal's folder is built, not its tty side, whose
# terminfo library the browser has not: named here so that its search is not made.
set(TERMINFO_LIBRARY "tinfo-not-on-the-web" CACHE FILEPATH "")
set(TERMINFO_INCLUDE_DIR "terminfo-not-on-the-web" CACHE PATH "")
add_subdirectory(src/console/terminal EXCLUDE_FROM_ALL)

add_executable(torvenkas_web src/web_main.cpp src/console/terminal/web/web_terminal.cpp
  src/console/terminal/web/web_files.cpp)
target_link_libraries(torvenkas_web PRIVATE torvenkas_game torvenkas_terminal)
set_target_properties(torvenkas_web PROPERTIES OUTPUT_NAME torvenkas SUFFIX ".js")
target_link_options(torvenkas_web PRIVATE
  # The game's blocking waits and pacing sleeps become the page's event loop.
  -sASYNCIFY
  -sASYNCIFY_STACK_SIZE=65536
  -sMODULARIZE
  -sEXPORT_NAME=createTorvenkas
  -sENVIRONMENT=web
  -sALLOW_MEMORY_GROWTH
  -sEXPORTED_RUNTIME_METHODS=FS)
