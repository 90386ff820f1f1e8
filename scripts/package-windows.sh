#!/usr/bin/env bash
# Makes the Windows downloads from the program built for Windows
# (build/windows-full, where scripts/test-windows.sh --with-window builds
# zintu.exe and puts info.txt beside it), and says where they are:
#
#   zintu-<version>-setup.exe              the installer (dist/windows/zintu.nsi):
#                                          per user, no administrator rights
#   zintu-<version>-windows-portable.zip   the same files to unpack and run
#
# both beside the program. The program is stripped of its debug information
# on the way. With --test the installer is then installed, started and
# uninstalled in a Wine prefix of its own (tests/install/check_windows_installer.sh).
#
#   scripts/package-windows.sh [--program <folder>] [--test]
#
# --program takes the program from another folder (zintu.exe and info.txt),
# and the downloads go there.
set -euo pipefail
cd "$(dirname "$0")/.."

program_dir=build/windows-full
test_installer=false
while [ $# -gt 0 ]; do
    case "$1" in
    --program)
        [ $# -ge 2 ] || {
            echo "$0: --program needs a folder" >&2
            exit 2
        }
        program_dir=$2
        shift 2
        ;;
    --test)
        test_installer=true
        shift
        ;;
    *)
        echo "usage: $0 [--program <folder>] [--test]" >&2
        exit 2
        ;;
    esac
done

for file in zintu.exe info.txt; do
    if [ ! -f "$program_dir/$file" ]; then
        echo "$program_dir/$file is missing: build it first with scripts/test-windows.sh --with-window" >&2
        exit 1
    fi
done

source scripts/install-deps.sh
zintu_install_missing_from nsis zip binutils-mingw-w64-x86-64
if $test_installer; then
    zintu_install_missing_from wine64 xvfb xauth xdotool
fi

# The version the program was built as, else the one the sources give.
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$program_dir/CMakeCache.txt" 2>/dev/null || true)
if [ -z "$version" ]; then
    version=$(sed -n 's/^project(zintu VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
fi
if [ -z "$version" ]; then
    echo "No version found in $program_dir/CMakeCache.txt or CMakeLists.txt" >&2
    exit 1
fi
# Windows wants four numbers in a file's version: 2016.2 is 2016.2.0.0.
file_version=$version
while [ "$(tr -cd . <<<"$file_version" | wc -c)" -lt 3 ]; do
    file_version=$file_version.0
done

# The files the installer installs, gathered in a scratch folder: the
# stripped program, its info.txt, and the licences with Windows line ends (the
# installer shows it, Notepad opens it).
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
files=$scratch/files
mkdir "$files"
x86_64-w64-mingw32-strip -o "$files/zintu.exe" "$program_dir/zintu.exe"
cp "$program_dir/info.txt" "$files/info.txt"
# The program carries the font Liberation Sans: its licence follows the
# program's.
{
    cat LICENSE
    printf '\n\n'
    cat dist/windows/liberation-fonts-license.txt
} | sed 's/$/\r/' >"$files/LICENSE.txt"
echo "Program: $(du -k "$program_dir/zintu.exe" | cut -f1) KiB, stripped $(du -k "$files/zintu.exe" | cut -f1) KiB"

setup=$program_dir/zintu-$version-setup.exe
started=$SECONDS
makensis -V2 -INPUTCHARSET UTF8 \
    "-DVERSION=$version" "-DFILE_VERSION=$file_version" \
    "-DSOURCE_DIR=$files" "-DLICENSE_FILE=$files/LICENSE.txt" "-DOUTFILE=$(realpath -m "$setup")" \
    dist/windows/zintu.nsi
echo "Installer: $setup ($(du -k "$setup" | cut -f1) KiB, makensis $((SECONDS - started)) s)"

# The portable download: the same files and a short German guide, which
# Notepad shows with its umlauts (UTF-8 with a byte order mark, Windows line
# ends).
portable=$program_dir/zintu-$version-windows-portable.zip
cp -r "$files" "$scratch/portable"
{
    printf '\xef\xbb\xbf'
    sed "s/@VERSION@/$version/g; s/\$/\r/" dist/windows/LIESMICH.txt
} >"$scratch/portable/LIESMICH.txt"
rm -f "$portable"
(cd "$scratch/portable" && zip -q -X -9 "$scratch/portable.zip" zintu.exe info.txt LICENSE.txt LIESMICH.txt)
mv "$scratch/portable.zip" "$portable"
echo "Portable: $portable ($(du -k "$portable" | cut -f1) KiB)"

if $test_installer; then
    tests/install/check_windows_installer.sh "$setup" "$version"
fi
