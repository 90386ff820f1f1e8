# The Debian package: cpack -G DEB in a build folder configured with the
# prefix /usr makes zintu_<version>_amd64.deb (scripts/package.sh does all of
# it). The libraries the program links are worked out from the binary by
# dpkg-shlibdeps; what it loads at run time is named here.

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zintu)
set(CPACK_PACKAGE_VENDOR "The Zintu developers")
set(CPACK_PACKAGE_CONTACT "The Zintu developers <zintu@example.org>")
set(CPACK_PACKAGE_HOMEPAGE_URL "https://www.example.org/")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "analysis of a roulette permanence by the even chances")
set(CPACK_PACKAGE_DESCRIPTION
    "Zintu records a permanence, the sequence of spin results 1 to 36, and
analyses it spin by spin for the three even chances red/black, even/odd and
manque/passe: the spins of the current rotation, one summary row per closed
rotation, and sum counters over the whole permanence. Spins are typed in,
clicked on a number tableau, loaded from permanence text files, or read from
the window of an online table. The user interface is German.")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Loaded at run time, so dpkg-shlibdeps cannot see them: the faces that stand
# in for the layout's Windows fonts (Liberation Sans and Liberation Sans
# Narrow), the German texts of Qt's own dialogs, and xdg-open, which opens
# the information file in the desktop's text editor.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation, qt6-translations-l10n, xdg-utils")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "hicolor-icon-theme")

include(CPack)
