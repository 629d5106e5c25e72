# Packages made with CPack: `cpack -G DEB` in the build directory gives a
# Debian package whose library dependencies dpkg-shlibdeps computes from the
# installed programs.
set(CPACK_PACKAGE_NAME quelvar)
set(CPACK_PACKAGE_VENDOR "The Quelvar developers")
set(CPACK_PACKAGE_CONTACT "The Quelvar developers <quelvar@users.noreply.github.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "animated head-on collision of two balls, for physics lessons")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "Quelvar animates a head-on collision of two balls on a track between two\n"
    "walls. Set the initial velocities, the masses and the coefficient of\n"
    "restitution, then start, pause and reset the run. quelvar-trace prints a\n"
    "run as numbers and pictures for answer keys and slides.")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_STRIP_FILES ON)
# Folders as Debian has them, whatever the umask of the build.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The libraries come from dpkg-shlibdeps; the fonts the windows are laid out
# for are data it cannot see.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation2 | fonts-liberation, fonts-dejavu-core")

include(CPack)
