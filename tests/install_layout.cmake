# Installs the build into a fresh prefix and checks what lands there: both
# programs and their manual pages, the changelog, the desktop entry and
# AppStream description (validated with the desktop's own tools), the icons
# in the hicolor theme, and with WEB set the browser page and its fonts'
# licences.
#   cmake -DBUILD_DIR=... -DPREFIX=... [-DWEB=ON] -P install_layout.cmake
file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${PREFIX}"
                RESULT_VARIABLE status OUTPUT_QUIET)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${status}")
endif()

set(id org.quelvar.Quelvar)
set(expected
  bin/quelvar
  bin/quelvar-trace
  share/applications/${id}.desktop
  share/metainfo/${id}.metainfo.xml
  share/icons/hicolor/scalable/apps/${id}.svg
  share/doc/quelvar/copyright
  share/doc/quelvar/changelog.gz
  share/man/man1/quelvar.1.gz
  share/man/man1/quelvar-trace.1.gz)
foreach(size 16 32 48 64 128 256)
  list(APPEND expected share/icons/hicolor/${size}x${size}/apps/${id}.png)
endforeach()
if(WEB)
  list(APPEND expected share/quelvar/web/quelvar.html share/quelvar/web/LICENSE-Liberation.txt
                       share/quelvar/web/LICENSE-DejaVu.txt)
endif()
foreach(path IN LISTS expected)
  if(NOT EXISTS "${PREFIX}/${path}")
    message(FATAL_ERROR "not installed: ${path}")
  endif()
endforeach()

execute_process(COMMAND desktop-file-validate "${PREFIX}/share/applications/${id}.desktop"
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT status EQUAL 0 OR out MATCHES "error:|warning:")
  message(FATAL_ERROR "desktop-file-validate: ${status}\n${out}")
endif()
execute_process(COMMAND appstreamcli validate --no-net "${PREFIX}/share/metainfo/${id}.metainfo.xml"
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "appstreamcli validate: ${status}\n${out}")
endif()

# The program finds its desktop entry by the same name.
file(READ "${PREFIX}/share/applications/${id}.desktop" entry)
if(NOT entry MATCHES "\nExec=quelvar\n" OR NOT entry MATCHES "\nIcon=${id}\n")
  message(FATAL_ERROR "desktop entry does not start quelvar with its icon")
endif()
