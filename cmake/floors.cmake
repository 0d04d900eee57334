# The house's floors as libraries, each linked one way: to the floors below it and to the
# neighbours the game's road goes through, never up. Before a library builds, its sources
# and headers are checked (cmake/check_includes.cmake) to include only from its own folders
# and those of the libraries it links, so an include that runs up the house fails the build,
# even of a header alone; a call up the house has no link of its library to resolve it, and
# fails to link in any program that does not bring the upper floor itself.
#
# torvenkas_floor(NAME FOLDERS folder... [ONLY regex...] [EXCLUDE regex...]
#                 [LINKS library...]): a static library of every .cpp in the folders under
# src/ (one level each, picked up when added), or only those ONLY matches, less those
# EXCLUDE matches, linked to LINKS. TORVENKAS_SOURCE_ROOT is the tree's top (the fuzzers' build is a project
# of its own in fuzz/); TORVENKAS_FLOOR_OPTIONS are compile options for every floor.
function(torvenkas_floor name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "FOLDERS;ONLY;EXCLUDE;LINKS")
  set(sources)
  set(checked)
  foreach(folder IN LISTS arg_FOLDERS)
    file(GLOB found CONFIGURE_DEPENDS ${TORVENKAS_SOURCE_ROOT}/src/${folder}/*.cpp)
    file(GLOB headers CONFIGURE_DEPENDS ${TORVENKAS_SOURCE_ROOT}/src/${folder}/*.h)
    list(APPEND sources ${found})
    list(APPEND checked ${headers})
  endforeach()
  foreach(regex IN LISTS arg_ONLY)
    list(FILTER sources INCLUDE REGEX "${regex}")
  endforeach()
  foreach(regex IN LISTS arg_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "${regex}")
  endforeach()
  list(APPEND checked ${sources})
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${TORVENKAS_SOURCE_ROOT}/src)
  target_link_libraries(${name} PUBLIC ${arg_LINKS})
  target_compile_options(${name} PRIVATE ${TORVENKAS_FLOOR_OPTIONS})

  # What it may include: its own folders and everything its libraries may.
  set(allowed ${arg_FOLDERS})
  foreach(library IN LISTS arg_LINKS)
    get_property(below GLOBAL PROPERTY torvenkas_floor_folders_${library})
    list(APPEND allowed ${below})
  endforeach()
  list(REMOVE_DUPLICATES allowed)
  set_property(GLOBAL PROPERTY torvenkas_floor_folders_${name} ${allowed})

  set(rule ${CMAKE_CURRENT_BINARY_DIR}/floors/${name}.cmake)
  set(stamp ${CMAKE_CURRENT_BINARY_DIR}/floors/${name}.checked)
  file(CONFIGURE OUTPUT ${rule} CONTENT
    "set(LIBRARY ${name})\nset(ALLOWED \"${allowed}\")\nset(FILES \"${checked}\")\n")
  set(check ${TORVENKAS_SOURCE_ROOT}/cmake/check_includes.cmake)
  add_custom_command(OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -DRULE=${rule} -DSTAMP=${stamp} -P ${check}
    DEPENDS ${checked} ${rule} ${check}
    COMMENT "Checking that ${name} includes only from its floor and below"
    VERBATIM)
  add_custom_target(${name}_includes DEPENDS ${stamp})
  add_dependencies(${name} ${name}_includes)
endfunction()

# The house, from the ground up. The console floor: text/ stands on nothing; the file layer
# (files/ and the platform room under it) and the console itself on text/; the terminal's
# parts that need no tty (its description, the screen writer, the key input, its policy) on
# the console. The game floor, then the subsystems, each a library: sideways links only where
# the game's road goes (the form prints through sales/, the report runs career/'s checks,
# loading an older save asks bank/ and career/). The app on every subsystem.
torvenkas_floor(torvenkas_text FOLDERS console/text)
# The platform room holds one system's files beside another's: posix_*.cpp everywhere but
# Windows (the page included), windows_*.cpp there.
if(WIN32)
  set(TORVENKAS_OTHER_PLATFORM "/console/platform/posix_[^/]*\\.cpp$")
else()
  set(TORVENKAS_OTHER_PLATFORM "/console/platform/windows_[^/]*\\.cpp$")
endif()
torvenkas_floor(torvenkas_files FOLDERS console/files console/platform
  EXCLUDE ${TORVENKAS_OTHER_PLATFORM} LINKS torvenkas_text)
torvenkas_floor(torvenkas_console FOLDERS console LINKS torvenkas_text)
set(TORVENKAS_TTY_SOURCES "/console/terminal/(tty_session|tty_terminal|terminfo_description|terminal_signals)\\.cpp$")
torvenkas_floor(torvenkas_terminal FOLDERS console/terminal EXCLUDE ${TORVENKAS_TTY_SOURCES}
  LINKS torvenkas_console)
torvenkas_floor(torvenkas_game FOLDERS game LINKS torvenkas_console torvenkas_files)
torvenkas_floor(torvenkas_career FOLDERS career LINKS torvenkas_game)
torvenkas_floor(torvenkas_bank FOLDERS bank LINKS torvenkas_game)
torvenkas_floor(torvenkas_sales FOLDERS sales LINKS torvenkas_career)
torvenkas_floor(torvenkas_books FOLDERS books LINKS torvenkas_sales)
torvenkas_floor(torvenkas_records FOLDERS records LINKS torvenkas_bank torvenkas_career)
torvenkas_floor(torvenkas_app FOLDERS app
  LINKS torvenkas_books torvenkas_sales torvenkas_career torvenkas_bank torvenkas_records)
