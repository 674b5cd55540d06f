# `cpack -G DEB` in the build folder: one Debian package holding everything that cmake --install
# installs, under /usr. Its Depends are the shared libraries' packages, found by dpkg-shlibdeps,
# and what the programs load at run time that the linker cannot see: Qt's platform plugins, the
# narrow fallback face and the face that draws the log's control characters.
# It recommends the Wayland platform and the toolkit's translations, which the programs load for
# the desktop's language.

set(CPACK_PACKAGE_NAME ${QUORVEL_PACKAGE})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Quorvel developers")
set(CPACK_PACKAGE_CONTACT "The Quorvel developers <developers@quorvel.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "events demo and blank window, two small desktop programs")
# Lines of at most 80 characters, as the package's Description field wants them.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
    "Quorvel shows how a windowed desktop delivers its events: every click, focus"
    "change, key and mouse event on its sample controls appends a line to a log."
    "Nothing opens one empty window, centred on the desktop. Both are built on the"
    "Quorvel component class library.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION x11)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, fonts-liberation, fonts-unifont")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland, qt6-translations-l10n")

include(CPack)
