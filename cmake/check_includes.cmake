# Run by every floor's library before it builds (cmake/floors.cmake): each quoted include of
# its sources and headers names a folder the library may include from (its own, or one of a
# library it links), else the build fails with the include named. RULE holds LIBRARY,
# ALLOWED and FILES; STAMP is touched when all are in order.
cmake_policy(SET CMP0057 NEW)
include(${RULE})
set(faults)
foreach(source IN LISTS FILES)
  file(STRINGS ${source} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  foreach(line IN LISTS includes)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\".*" "\\1" path "${line}")
    get_filename_component(folder "${path}" DIRECTORY)
    if(NOT folder STREQUAL "" AND NOT folder IN_LIST ALLOWED)
      list(APPEND faults "${source}: #include \"${path}\"")
    endif()
  endforeach()
endforeach()
if(faults)
  list(JOIN faults "\n  " listed)
  string(REPLACE ";" ", " floors "${ALLOWED}")
  message(FATAL_ERROR "${LIBRARY} may include only from ${floors}; these run up the house "
    "or sideways where no link goes:\n  ${listed}")
endif()
file(TOUCH ${STAMP})
