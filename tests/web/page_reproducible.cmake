# Builds quelvar.html once more, from nothing, in a folder of its own and so
# at another time, and compares it byte for byte with the page the build
# made: the same commit must give the same page.
#
#   cmake -DSOURCE_DIR=... -DPAGE=... -DWORK_DIR=... -P page_reproducible.cmake
foreach(variable SOURCE_DIR PAGE WORK_DIR)
  if(NOT DEFINED ${variable})
    message(FATAL_ERROR "page_reproducible.cmake needs -D${variable}=...")
  endif()
endforeach()
if(NOT EXISTS ${PAGE})
  message(FATAL_ERROR "No page to compare with: ${PAGE}")
endif()

file(REMOVE_RECURSE ${WORK_DIR})
execute_process(COMMAND ${CMAKE_COMMAND} --preset web -S ${SOURCE_DIR} -B ${WORK_DIR}
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "Configuring the second build failed:\n${output}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} --build ${WORK_DIR} --target quelvar_page
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "The second build failed:\n${output}")
endif()

set(again ${WORK_DIR}/quelvar.html)
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${PAGE} ${again} RESULT_VARIABLE differ)
if(differ)
  file(SIZE ${PAGE} size)
  file(SIZE ${again} size_again)
  file(SHA256 ${PAGE} hash)
  file(SHA256 ${again} hash_again)
  message(FATAL_ERROR "Two builds of the same sources give different pages:\n"
                      "  ${PAGE}: ${size} bytes, SHA-256 ${hash}\n"
                      "  ${again}: ${size_again} bytes, SHA-256 ${hash_again}\n"
                      "(the second is kept for a look)")
endif()
message(STATUS "Both builds give the same page (${again})")
file(REMOVE_RECURSE ${WORK_DIR})
