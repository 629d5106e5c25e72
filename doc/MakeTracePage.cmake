# Makes quelvar-trace(1) from the program's own --help with help2man, so that
# the page and the help cannot tell different options. The help's
# subheadings ("Output:", "Exit status:") become sections of the page.
#   cmake -DHELP2MAN=... -DPROGRAM=... -DINCLUDE=... -DOUTPUT=... [-DSOURCE_DATE_EPOCH=...]
#         -P MakeTracePage.cmake
# SOURCE_DATE_EPOCH, where given, is the date the page shows.
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env "SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH}"
          "${HELP2MAN}" --no-info --section=1 --include=${INCLUDE} --output=${OUTPUT}.tmp
          "${PROGRAM}"
  RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "help2man failed: ${status}")
endif()
file(READ "${OUTPUT}.tmp" page)
string(REGEX MATCHALL "\n\\.SS \"[^\"\n]*:\"\n" subheadings "${page}")
foreach(subheading IN LISTS subheadings)
  string(REGEX REPLACE "\n\\.SS \"([^\"\n]*):\"\n" "\\1" title "${subheading}")
  string(TOUPPER "${title}" title)
  string(REPLACE "${subheading}" "\n.SH \"${title}\"\n" page "${page}")
endforeach()
file(WRITE "${OUTPUT}" "${page}")
file(REMOVE "${OUTPUT}.tmp")
