# Makes the build's Debian package with CPack in a folder of its own and
# checks it with lintian; any error or warning fails.
#   cmake -DCPACK=... -DLINTIAN=... -DBUILD_DIR=... -DPACKAGE_DIR=... -P package_lintian.cmake
file(REMOVE_RECURSE "${PACKAGE_DIR}")
execute_process(COMMAND "${CPACK}" -G DEB -B "${PACKAGE_DIR}"
                WORKING_DIRECTORY "${BUILD_DIR}"
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
file(GLOB packages "${PACKAGE_DIR}/*.deb")
if(NOT status EQUAL 0 OR NOT packages)
  message(FATAL_ERROR "cpack failed: ${status}\n${out}")
endif()
execute_process(COMMAND "${LINTIAN}" --fail-on error,warning ${packages}
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
message("${out}")
if(NOT status EQUAL 0 OR out MATCHES "(^|\n)[EW]: ")
  message(FATAL_ERROR "lintian: ${status}\n${out}${err}")
endif()
