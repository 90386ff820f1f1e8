#!/usr/bin/env bash
# Builds the Debian package zintu_<version>_amd64.deb from the normal build
# (the one ./test.sh makes) and says where it is. With --test it also checks
# the package: installed into a scratch root, validated, and its program
# started on a virtual X server (tests/install/package_test.sh).
#
#   scripts/package.sh [--test]
set -euo pipefail
cd "$(dirname "$0")/.."

test_package=false
case "${1:-}" in
"") ;;
--test) test_package=true ;;
*)
    echo "usage: $0 [--test]" >&2
    exit 2
    ;;
esac

source scripts/install-deps.sh
# dpkg-shlibdeps works out the package's dependencies from the program.
ZINTU_PACKAGES+=(dpkg-dev)
zintu_install_missing

build=build/normal
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --parallel "$(nproc)" --target zintu icon_files
rm -f "$build"/zintu_*.deb
(cd "$build" && cpack -G DEB >/dev/null)
package=$(ls "$build"/zintu_*_amd64.deb)
echo "Package: $package"

if $test_package; then
    tests/install/package_test.sh "$package"
fi
