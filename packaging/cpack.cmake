# The Debian package: `scripts/package` builds it with the DEB generator. Its
# dependencies come from dpkg-shlibdeps reading the binary, not from a list.
set(VORLA_MAINTAINER "Vorla developers <vorla@localhost>"
    CACHE STRING "The Maintainer field of the Debian package")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vorla)
set(CPACK_PACKAGE_VENDOR "Vorla developers")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Daily task list and focus timer in the system tray")
set(CPACK_PACKAGE_DESCRIPTION
    "Vorla keeps a list of tasks for each calendar day and measures the time \
spent on each. Run a focus timer on one task at a time, check tasks off, \
reorder and rename them, and read how your time went over a day, a week or \
any range of days. It lives in the system tray: a click on the icon opens a \
small popup with today's open tasks. Everything stays on your computer.")
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${VORLA_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

# A package is for users: refuse to build one from a tree that compiles in the
# test control channel.
set(CPACK_VORLA_TEST_CONTROL ${VORLA_TEST_CONTROL})
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_LIST_DIR}/cpack-checks.cmake)

include(CPack)
