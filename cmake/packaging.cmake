# The Debian package: CPack's DEB generator over the install rules, so that
# a package is made from a tree that is already built (scripts/package,
# tests/package) instead of compiling everything again. dpkg-shlibdeps
# computes the run-time dependencies from the libraries the programs link.

set(TL_PACKAGE_DIR ${PROJECT_SOURCE_DIR}/resources/package)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tessaline)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Tessaline developers")
set(CPACK_PACKAGE_CONTACT "Tessaline developers <developers@tessaline.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "lay out photographs on printed pages and print them")
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
# Everything the package installs; no -dev or debug package beside it.
set(CPACK_INSTALL_CMAKE_PROJECTS "${PROJECT_BINARY_DIR};${PROJECT_NAME};ALL;/")

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://tessaline.org/")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "cups-daemon, fonts-dejavu-core")
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
# The extended description below the summary line; CPack indents its lines
# and marks the empty ones as Debian wants.
file(READ ${TL_PACKAGE_DIR}/description CPACK_DEBIAN_PACKAGE_DESCRIPTION)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${TL_PACKAGE_DIR}/description)

# After the install into the staging folder and before the archive is made:
# what Debian asks of the staged files (copyright, changelog, compressed
# manual pages). CPackConfig.cmake keeps every CPACK_ variable: the script
# finds the package's files there.
set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/package_staging.cmake)
set(CPACK_TL_PACKAGE_DIR ${TL_PACKAGE_DIR})

include(CPack)
