# The browser page, quelvar.html, as part of the desktop build: this source
# tree built once more, with emscripten's toolchain (CMake preset `web`), in
# build/web. One configure and one build then make the programs and the page,
# and the page's tests run with the others; a fresh machine needs nothing
# beyond what tools/dev.sh installs.
include(ExternalProject)
include(GNUInstallDirs)

find_program(QUELVAR_EMCC emcc)
if(NOT QUELVAR_EMCC)
  message(FATAL_ERROR "The browser page needs emscripten (Debian package emscripten; tools/dev.sh "
                      "installs it). Configure with -DQUELVAR_BUILD_WEB=OFF to build without it.")
endif()

set(QUELVAR_PAGE_FILE ${CMAKE_BINARY_DIR}/web/quelvar.html)
ExternalProject_Add(quelvar_web
  SOURCE_DIR ${PROJECT_SOURCE_DIR}
  BINARY_DIR ${CMAKE_BINARY_DIR}/web
  CONFIGURE_COMMAND ${CMAKE_COMMAND} --preset web -S ${PROJECT_SOURCE_DIR} -B <BINARY_DIR>
  BUILD_COMMAND ${CMAKE_COMMAND} --build <BINARY_DIR>
  INSTALL_COMMAND ""
  BUILD_ALWAYS ON
  BUILD_BYPRODUCTS ${QUELVAR_PAGE_FILE})

install(FILES ${QUELVAR_PAGE_FILE}
              ${PROJECT_SOURCE_DIR}/web/fonts/LICENSE-Liberation.txt
              ${PROJECT_SOURCE_DIR}/web/fonts/LICENSE-DejaVu.txt
        DESTINATION ${CMAKE_INSTALL_DATADIR}/quelvar/web)
