# The game for the web page, built with Emscripten (emcmake cmake): the game's libraries up
# to the app, the terminal's parts that need no tty (its description, screen writer and key
# input), the page's terminal and its files as one more room, and the web main. The page
# around it (web/*.html, *.js, *.css, xterm.js, the font) is put beside the output by
# `make web`.

# ProgramEnded unwinds through the waits (Asyncify) as it does in the terminal: every part of
# the game is compiled and linked with exceptions (every floor stands on torvenkas_text).
target_compile_options(torvenkas_text PUBLIC -fexceptions)
target_link_options(torvenkas_text INTERFACE -fexceptions)

torvenkas_floor(torvenkas_page FOLDERS console/terminal/web LINKS torvenkas_terminal torvenkas_files)

add_executable(torvenkas_web src/web_main.cpp)
target_link_libraries(torvenkas_web PRIVATE torvenkas_app torvenkas_page)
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
