# Preprocesses one probe per row, each including one header by its folder's
# name, with a target's include directories, and checks whether the header
# was found (SEES) or not (NOT). Missing headers are listed, not fatal
# (-MG), so that nothing but the include path decides.
#   COMPILER   the C++ compiler
#   INCLUDES   the target's include directories, separated by |
#   ROWS       SEES:folder/Header.h or NOT:folder/Header.h, separated by |
#   WORK_DIR   where the probes are written
string(REPLACE "|" ";" includes "${INCLUDES}")
string(REPLACE "|" ";" rows "${ROWS}")
set(flags)
foreach(dir IN LISTS includes)
  list(APPEND flags "-I${dir}")
endforeach()

file(MAKE_DIRECTORY ${WORK_DIR})
set(failures)
foreach(row IN LISTS rows)
  string(REGEX MATCH "^([A-Z]+):(.*)$" _ "${row}")
  set(kind ${CMAKE_MATCH_1})
  set(header ${CMAKE_MATCH_2})
  string(MAKE_C_IDENTIFIER "${header}" name)
  set(probe ${WORK_DIR}/${name}.cpp)
  file(WRITE ${probe} "#include \"${header}\"\n")
  execute_process(COMMAND ${COMPILER} -std=c++17 -E -MM -MG ${flags} ${probe}
                  OUTPUT_VARIABLE deps ERROR_VARIABLE errors RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    list(APPEND failures "${header}: the preprocessor failed: ${errors}")
    continue()
  endif()
  # A header found is listed by its path; one not found by its name alone.
  string(FIND "${deps}" "/${header}" at)
  if(kind STREQUAL "SEES" AND at EQUAL -1)
    list(APPEND failures "${header} is not found, but the target links its folder")
  elseif(kind STREQUAL "NOT" AND NOT at EQUAL -1)
    list(APPEND failures "${header} is found, but the target must not include its folder")
  endif()
endforeach()

if(failures)
  string(REPLACE ";" "\n  " failures "${failures}")
  message(FATAL_ERROR "Includes across layers:\n  ${failures}")
endif()
list(LENGTH rows count)
message(STATUS "${count} folders checked")
