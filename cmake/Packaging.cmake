# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Halvorin developers
# Desktop integration: menu entries, icons, AppStream data and manual pages, installed
# with the programs. The Debian package is made by scripts/package.sh from
# packaging/debian.

# Software centres show these addresses, so they stay out of the AppStream data until a
# build is given real ones.
set(HALVORIN_HOMEPAGE_URL "" CACHE STRING "Homepage address for the AppStream data (none if empty)")
set(HALVORIN_BUGTRACKER_URL "" CACHE STRING "Bug tracker address for the AppStream data (none if empty)")
set(HALVORIN_SCREENSHOTS_URL "" CACHE STRING
    "Address of a folder holding merovan.png and halvorin.png from docs/, for the AppStream data (none if empty)")

add_subdirectory(${PROJECT_SOURCE_DIR}/packaging)
