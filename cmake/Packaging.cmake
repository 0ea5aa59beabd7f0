# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Halvorin developers
# Desktop integration and the Debian package: `cmake --build DIR --target package`.
add_subdirectory(${PROJECT_SOURCE_DIR}/packaging)

set(HALVORIN_MAINTAINER "The Halvorin team <halvorin@example.org>"
    CACHE STRING "Maintainer field of the Debian package")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME halvorin)
set(CPACK_PACKAGE_VENDOR "The Halvorin team")
set(CPACK_PACKAGE_CONTACT "${HALVORIN_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "two patience card games, Merovan and Halvorin")
set(CPACK_PACKAGE_DESCRIPTION "\
Merovan (pmrv): clear a triangle of 28 cards by removing pairs whose values add up to 13.
Halvorin (phlvr): play cards from three peaks onto the waste pile, one rank higher or lower.
Both are played in three rounds against the clock, keep a best list of 20 entries and
have a German interface.")
set(CPACK_PACKAGE_HOMEPAGE_URL "https://github.com/halvorin/halvorin")
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${HALVORIN_MAINTAINER}")
# dpkg-shlibdeps reads the programs' libraries (Qt among them) and writes Depends.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)

include(CPack)
