# `make package`: the Debian package tallyboard_VERSION_ARCH.deb, from the same install rules.
# Its dependencies come from dpkg-shlibdeps; the copyright file is the one Debian's policy asks for.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ${PROJECT_NAME})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Tallyboard developers")
set(CPACK_PACKAGE_CONTACT "The Tallyboard developers <tallyboard@tallyboard.example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "statistic screens for RemoteAccess bulletin boards")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The programs load SQLite only when tly keeps a history (history/sqlite_library.h) and
# ncurses only when they take over a terminal (os/curses_library.h), so no program names
# them for dpkg-shlibdeps to find: those dependencies are given here, as the libraries' own
# shlibs files give them (SQLite's for the version built against).
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "libsqlite3-0 (>= ${SQLite3_VERSION}), libncursesw6 (>= 6), libtinfo6 (>= 6)")
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS OFF)
# CPack puts the summary first; these are the lines of the text below it.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "tly reads the data files of a RemoteAccess BBS (users, message areas and
system counters) and writes up to eleven statistic screens for the board to
show its callers: best uploaders and downloaders, best callers and message
writers, the last callers, and the file, system and security reports, each as
plain text, ANSI colour and AVATAR files. tlycfg is the full-screen editor of
its configuration file, and tlyview shows the screens as a caller sees them.")

# Debian's doc folder holds the copyright file in its machine-readable form, in place of a
# plain install's LICENSE.
install(FILES packaging/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT package
        EXCLUDE_FROM_ALL)
install(FILES packaging/lintian-overrides DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides
        RENAME ${PROJECT_NAME} COMPONENT package EXCLUDE_FROM_ALL)
# The licence text is in the copyright file already (cmake/install.cmake puts LICENSE in the
# "licence" component for plain installs).
set(CPACK_COMPONENTS_ALL Unspecified package)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)

include(CPack)
