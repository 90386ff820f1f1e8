#!/usr/bin/env bash
# Checks the Debian package: its name and dependencies, then its files
# unpacked into a scratch root (dpkg -x), as a desktop sees them and with the
# program started on a virtual X server (check_installed_tree.sh). The
# scratch root is removed at the end; nothing is installed on the machine.
#
#   tests/install/package_test.sh <package.deb>
set -euo pipefail
package=$1
here=$(cd "$(dirname "$0")" && pwd)

failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

field() { dpkg-deb --field "$package" "$1"; }
version=$(field Version)
[ "$(basename "$package")" = "zintu_${version}_amd64.deb" ] || fail "the package is named $(basename "$package")"
[ "$(field Package)" = zintu ] || fail "the package is called $(field Package)"
[ "$(field Architecture)" = amd64 ] || fail "the package is for $(field Architecture)"
depends=$(field Depends)
# The names of the packages depended on, one a line, without versions.
depended=$(sed 's/([^)]*)//g; s/[ ,|]\+/\n/g' <<<"$depends")
# The Qt libraries and the C++ runtime come from dpkg-shlibdeps; the fonts,
# Qt's German texts and xdg-open are loaded at run time.
for needed in libqt6widgets6 libqt6gui6 libqt6core6 libstdc++6 libc6 fonts-liberation qt6-translations-l10n \
    xdg-utils; do
    grep -Fxq "$needed" <<<"$depended" || fail "the package does not depend on $needed: $depends"
done
echo "ok: zintu $version depends on: $depends"

root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
dpkg -x "$package" "$root"
outside=$(find "$root" -mindepth 1 -maxdepth 1 ! -name usr)
[ -z "$outside" ] || fail "the package installs outside /usr: $outside"
"$here/check_installed_tree.sh" "$root" || failures=$((failures + 1))

if [ "$failures" -ne 0 ]; then
    echo "$failures checks of the package failed" >&2
    exit 1
fi
echo "The package passed every check."
