#!/usr/bin/env bash
# Builds Qt 6 (Core, Gui, Widgets, Test; static) for 64-bit Windows with
# MinGW-w64 from Debian's qt6-base source, once, into a cache folder. The
# host's Qt tools (moc, rcc, uic of qt6-base-dev) serve the cross build, so
# the source is the same Debian version as the installed qt6-base-dev.
#
# A stamp in the cache names that version and a hash of the configure
# options, the source patches and the toolchain file; when it matches, the
# script ends at once. Takes tens of minutes on two cores.
set -euo pipefail
cd "$(dirname "$0")/.."
repo=$PWD

usage() {
    cat <<EOF
usage: $0 [--prefix DIR] [--work DIR] [--keep-build]

Builds Qt $(host_qt_version_or_unknown) for Windows (static; Core, Gui, Widgets,
Test; the windows, offscreen and minimal platform plugins) from Debian's
qt6-base source with MinGW-w64, and installs it into a cache folder.

  --prefix DIR   the cache folder; default: \$ZINTU_QT_WINDOWS, else
                 build/qt-windows in the repository
  --work DIR     where the source is fetched and built; default:
                 build/qt-windows-src in the repository (over 2 GB
                 during the build, deleted after a successful install)
  --keep-build   keep the work folder after the install
  -h, --help     show this text

Nothing is done when the cache already holds a Qt built from the same
Debian version with the same options, patches and toolchain file. Use the
result with <prefix>/bin/qt-cmake.
EOF
}

host_qt_version_or_unknown() {
    dpkg-query -W -f='${Version}' qt6-base-dev 2>/dev/null || echo "(qt6-base-dev)"
}

prefix=${ZINTU_QT_WINDOWS:-$repo/build/qt-windows}
work=$repo/build/qt-windows-src
keep_build=false
while [ $# -gt 0 ]; do
    case "$1" in
    --prefix)
        [ $# -ge 2 ] || { echo "$0: --prefix needs a folder" >&2; exit 2; }
        prefix=$2
        shift 2
        ;;
    --work)
        [ $# -ge 2 ] || { echo "$0: --work needs a folder" >&2; exit 2; }
        work=$2
        shift 2
        ;;
    --keep-build)
        keep_build=true
        shift
        ;;
    -h | --help)
        usage
        exit 0
        ;;
    *)
        echo "$0: unknown argument '$1' (see --help)" >&2
        exit 2
        ;;
    esac
done
# Absolute paths: the prefix is baked into the installed Qt.
prefix=$(realpath -m "$prefix")
work=$(realpath -m "$work")

toolchain=$repo/cmake/mingw-w64-x86_64-qt.cmake
patch_dir=$repo/scripts/qt-windows
shopt -s nullglob
patches=("$patch_dir"/*.patch)
shopt -u nullglob
# Debian's fixes that concern Core, Gui and Widgets (its others are for
# network, SQL and Debian's own builds).
debian_patches=(cve-2023-32763.diff)

# The configure options apart from the paths. Static, Widgets only; the
# third-party libraries Qt bundles in its source are used instead of the
# system's (there are none for MinGW). Debian's source lacks the bundled
# wintab, hence no tablet events; Direct2D is off (see direct2d-off.patch).
qt_options=(
    -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=OFF
    -DQT_BUILD_TESTS=OFF -DQT_BUILD_EXAMPLES=OFF -DFEATURE_pkg_config=OFF
    -DFEATURE_sql=OFF -DFEATURE_network=OFF -DFEATURE_dbus=OFF -DFEATURE_concurrent=OFF
    -DFEATURE_xml=OFF -DFEATURE_printsupport=OFF -DINPUT_opengl=no -DFEATURE_opengl=OFF
    -DFEATURE_vulkan=OFF -DFEATURE_testlib=ON -DFEATURE_widgets=ON -DFEATURE_gui=ON
    -DFEATURE_tabletevent=OFF -DFEATURE_jpeg=OFF -DFEATURE_direct2d=OFF
    -DFEATURE_system_zlib=OFF -DFEATURE_system_pcre2=OFF -DFEATURE_system_png=OFF
    -DFEATURE_system_freetype=OFF -DFEATURE_system_harfbuzz=OFF
    -DFEATURE_system_doubleconversion=OFF -DFEATURE_system_libb2=OFF
    -DFEATURE_system_textmarkdownreader=OFF
)

qt_version=$(dpkg-query -W -f='${Version}' qt6-base-dev 2>/dev/null || true)
stamp_file=$prefix/zintu-qt-windows.stamp
make_stamp() {
    local recipe
    recipe=$(
        printf '%s\n' "${qt_options[@]}" "${debian_patches[@]}"
        cat "$toolchain" "${patches[@]}"
    )
    printf 'qt6-base %s\nrecipe %s\n' "$qt_version" \
        "$(printf '%s' "$recipe" | sha256sum | cut -d' ' -f1)"
}
stamp=$(make_stamp)
if [ -n "$qt_version" ] && [ -f "$stamp_file" ] && [ "$(cat "$stamp_file")" = "$stamp" ]; then
    echo "Qt for Windows ($qt_version) is already built in $prefix; nothing to do."
    exit 0
fi

phase_started=$SECONDS
phase_times=()
end_phase() {
    local seconds=$((SECONDS - phase_started))
    phase_times+=("$1 ${seconds} s")
    echo "== $1: ${seconds} s"
    phase_started=$SECONDS
}

sudo=()
if [ "$(id -u)" -ne 0 ]; then
    sudo=(sudo)
fi

# -- Packages, and a source entry for Debian's main archive ------------------
source scripts/install-deps.sh
zintu_install_missing_from \
    g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix cmake ninja-build \
    qt6-base-dev qt6-base-dev-tools dpkg-dev xz-utils patch perl \
    debian-archive-keyring
qt_version=$(dpkg-query -W -f='${Version}' qt6-base-dev)
stamp=$(make_stamp)
# The source's version: a binary-only rebuild (+b1) has the same source.
source_version=$qt_version
if [[ $source_version =~ ^(.*)\+b[0-9]+$ ]]; then
    source_version=${BASH_REMATCH[1]}
fi
if [ -f "$stamp_file" ] && [ "$(cat "$stamp_file")" = "$stamp" ]; then
    echo "Qt for Windows ($qt_version) is already built in $prefix; nothing to do."
    exit 0
fi

codename=$(. /etc/os-release && echo "${VERSION_CODENAME:-bookworm}")

# Whether some source entry (one-line or deb822 form) already offers the
# release's main component.
has_source_entry() {
    local file
    for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
        [ -f "$file" ] || continue
        grep -Eq "^[[:space:]]*deb-src[[:space:]].*[[:space:]]${codename}[[:space:]].*\bmain\b" "$file" && return 0
    done
    for file in /etc/apt/sources.list.d/*.sources; do
        [ -f "$file" ] || continue
        awk -v suite="$codename" '
            BEGIN { RS = ""; found = 0 }
            {
                types = suites = comps = ""; enabled = 1
                n = split($0, lines, "\n")
                for (i = 1; i <= n; i++) {
                    line = lines[i]
                    if (line ~ /^#/) continue
                    if (line ~ /^Types:/) types = " " substr(line, 7) " "
                    if (line ~ /^Suites:/) suites = " " substr(line, 8) " "
                    if (line ~ /^Components:/) comps = " " substr(line, 12) " "
                    if (line ~ /^Enabled:[[:space:]]*no/) enabled = 0
                }
                if (enabled && types ~ /[[:space:]]deb-src[[:space:]]/ &&
                    suites ~ ("[[:space:]]" suite "[[:space:]]") &&
                    comps ~ /[[:space:]]main[[:space:]]/) found = 1
            }
            END { exit !found }' "$file" && return 0
    done
    return 1
}

# The mirror of the release's "deb" entry in debian.sources.
debian_mirror() {
    local uri=""
    if [ -f /etc/apt/sources.list.d/debian.sources ]; then
        uri=$(awk -v suite="$codename" '
            BEGIN { RS = "" }
            {
                types = suites = uris = ""
                n = split($0, lines, "\n")
                for (i = 1; i <= n; i++) {
                    line = lines[i]
                    if (line ~ /^#/) continue
                    if (line ~ /^Types:/) types = " " substr(line, 7) " "
                    if (line ~ /^Suites:/) suites = " " substr(line, 8) " "
                    if (line ~ /^URIs:/) { uris = substr(line, 6); sub(/^[[:space:]]+/, "", uris) }
                }
                if (types ~ /[[:space:]]deb[[:space:]]/ && suites ~ ("[[:space:]]" suite "[[:space:]]")) {
                    split(uris, first, /[[:space:]]+/)
                    print first[1]
                    exit
                }
            }' /etc/apt/sources.list.d/debian.sources)
    fi
    echo "${uri:-http://deb.debian.org/debian}"
}

# (grep reads all of apt-cache's output: with pipefail, grep -q could end
# the pipe early and make apt-cache fail.)
need_update=false
if ! has_source_entry; then
    source_list=/etc/apt/sources.list.d/zintu-debian-src.sources
    echo "Adding Debian's source packages ($codename main) in $source_list"
    printf 'Types: deb-src\nURIs: %s\nSuites: %s\nComponents: main\nSigned-By: /usr/share/keyrings/debian-archive-keyring.gpg\n' \
        "$(debian_mirror)" "$codename" | "${sudo[@]}" tee "$source_list" >/dev/null
    need_update=true
fi
if ! apt-cache showsrc qt6-base 2>/dev/null | grep -x "Version: $source_version" >/dev/null; then
    need_update=true
fi
if $need_update; then
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
fi
if ! apt-cache showsrc qt6-base 2>/dev/null | grep -x "Version: $source_version" >/dev/null; then
    echo "The source of qt6-base $source_version (the version of the installed qt6-base-dev)" >&2
    echo "is not offered by any source entry; Qt's host tools and its source must match." >&2
    exit 1
fi
end_phase apt

# -- The source ----------------------------------------------------------------
# apt checks the downloaded files against the signed archive index; the
# files are then checked once more against the checksums of the .dsc.
rm -rf "$work"
mkdir -p "$work"
cd "$work"
if ! apt-get source --download-only -qq "qt6-base=$source_version"; then
    echo "Fetching the source of qt6-base $qt_version failed (see above)." >&2
    exit 1
fi
upstream_version=${source_version#*:}
upstream_version=${upstream_version%-*}
dsc=qt6-base_${source_version#*:}.dsc
orig=qt6-base_${upstream_version}.orig.tar.xz
if [ ! -f "$dsc" ] || [ ! -f "$orig" ]; then
    echo "apt-get source did not leave $dsc and $orig in $work." >&2
    exit 1
fi
if ! grep -qx "Version: $source_version" "$dsc"; then
    echo "$dsc is not version $qt_version of qt6-base." >&2
    exit 1
fi
checksums=$(awk '
    /^Checksums-Sha256:/ { inside = 1; next }
    inside && /^ / { print $1 "  " $3; next }
    inside { exit }' "$dsc")
if [ -z "$checksums" ] || ! printf '%s\n' "$checksums" | sha256sum --check --quiet; then
    echo "The source files do not match the checksums in $dsc; refusing to build." >&2
    exit 1
fi
echo "Source of qt6-base $qt_version fetched and verified."

# Upstream's source with Debian's fixes to the parts built here (not all of
# Debian's changes: some are for Debian's own Linux builds), then this
# project's changes.
src=$work/qtbase
mkdir -p "$src" debian-files
tar -xf "$orig" -C "$src" --strip-components=1 --no-same-owner
tar -xf "qt6-base_${source_version#*:}.debian.tar.xz" -C debian-files --no-same-owner
patch_files=()
for name in "${debian_patches[@]}"; do
    patch_files+=("$work/debian-files/debian/patches/$name")
done
patch_files+=("${patches[@]}")
for patch_file in "${patch_files[@]}"; do
    if [ ! -f "$patch_file" ]; then
        echo "The patch $patch_file is missing: Debian's source of qt6-base $qt_version" >&2
        echo "no longer has it; check the list of Debian's patches in $0." >&2
        exit 1
    fi
    # No fuzz: a hunk whose context no longer matches counts as not applying.
    if ! patch -d "$src" -p1 --fuzz=0 --dry-run --forward --silent <"$patch_file" >/dev/null; then
        echo "The patch $patch_file does not apply cleanly to qt6-base $qt_version;" >&2
        echo "check it against $src and renew it." >&2
        exit 1
    fi
    patch -d "$src" -p1 --fuzz=0 --forward --silent <"$patch_file"
    echo "Applied $(basename "$patch_file")"
done
end_phase fetch

# -- Configure, build, install -------------------------------------------------
build=$work/build
multiarch=$(dpkg-architecture -qDEB_HOST_MULTIARCH)
nice -n 19 cmake -S "$src" -B "$build" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR="/usr/lib/$multiarch/cmake" \
    -DCMAKE_INSTALL_PREFIX="$prefix" \
    "${qt_options[@]}"
end_phase configure

nice -n 19 ninja -C "$build" -j"$(nproc)"
end_phase build

# Installed into a folder beside the cache and moved into place at the end,
# so that a build that is stopped never leaves a cache with a valid stamp.
staging=$prefix.staging
rm -rf "$staging"
mkdir -p "$(dirname "$prefix")"
if ! DESTDIR=$staging nice -n 19 ninja -C "$build" install >"$work/install.log" 2>&1; then
    tail -n 40 "$work/install.log" >&2
    echo "Installing Qt into $staging failed (the whole log: $work/install.log)." >&2
    exit 1
fi

# Qt's toolchain file (used by bin/qt-cmake) loads the toolchain Qt was built
# with by its absolute path, here in this repository; it loads a copy beside
# it instead, so that the cache serves on its own.
qt_cmake_dir=$staging$prefix/lib/cmake/Qt6
cp "$toolchain" "$qt_cmake_dir/"
built_with="set(__qt_initially_configured_toolchain_file \"$toolchain\")"
# shellcheck disable=SC2016 # CMake's variable, for CMake to expand
copy_beside='set(__qt_initially_configured_toolchain_file "${CMAKE_CURRENT_LIST_DIR}/'"$(basename "$toolchain")"'")'
qt_toolchain=$(<"$qt_cmake_dir/qt.toolchain.cmake")
if ! grep -qxF "$built_with" <<<"$qt_toolchain"; then
    echo "$qt_cmake_dir/qt.toolchain.cmake does not name $toolchain as expected." >&2
    exit 1
fi
printf '%s\n' "${qt_toolchain//"$built_with"/"$copy_beside"}" >"$qt_cmake_dir/qt.toolchain.cmake"

printf '%s\n' "$stamp" >"$staging$prefix/zintu-qt-windows.stamp"
if [ -e "$prefix" ]; then
    rm -rf "$prefix.old"
    mv "$prefix" "$prefix.old"
fi
mv "$staging$prefix" "$prefix"
rm -rf "$staging" "$prefix.old"
end_phase install

if ! $keep_build; then
    cd "$repo"
    rm -rf "$work"
    end_phase "deleting the build tree"
fi

echo "Qt $qt_version for Windows installed in $prefix ($(du -sh "$prefix" | cut -f1))."
printf '  %s\n' "${phase_times[@]}" "in all $SECONDS s"
echo "Use it with $prefix/bin/qt-cmake."
