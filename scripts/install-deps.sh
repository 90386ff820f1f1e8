#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing need,
# but only those that are missing. Sourced by run.sh, test.sh and
# scripts/package.sh.
set -euo pipefail

ZINTU_PACKAGES=(
    g++ cmake ninja-build pkg-config
    qt6-base-dev qt6-translations-l10n
    libgtest-dev libgmock-dev libbenchmark-dev
    libx11-dev zlib1g-dev
    xvfb xauth xdotool
    desktop-file-utils appstream
    fonts-liberation fonts-liberation2
    clang libclang-rt-dev
    clang-format
)

zintu_install_missing() {
    zintu_install_missing_from "${ZINTU_PACKAGES[@]}"
}

# Installs those of the given packages that are missing.
zintu_install_missing_from() {
    local missing=()
    local pkg
    for pkg in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; then
            missing+=("$pkg")
        fi
    done
    [ ${#missing[@]} -eq 0 ] && return 0

    local sudo=()
    if [ "$(id -u)" -ne 0 ]; then
        sudo=(sudo)
    fi
    echo "Installing missing packages: ${missing[*]}"
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
}
