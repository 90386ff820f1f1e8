#!/usr/bin/env bash
# Installs a build into a scratch root with the prefix /usr, as the Debian
# package does, checks it there and removes it again.
#
#   tests/install/installed_tree_test.sh <build folder>
set -euo pipefail
build=$1
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
DESTDIR=$root cmake --install "$build" --prefix /usr >/dev/null
"$(dirname "$0")/check_installed_tree.sh" "$root"
