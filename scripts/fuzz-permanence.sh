#!/usr/bin/env bash
# Builds the fuzz targets of the permanence reader and of the importer with
# clang and libFuzzer (with AddressSanitizer and UndefinedBehaviorSanitizer)
# and runs them for a bounded time on working copies of their seed corpora.
#
#   scripts/fuzz-permanence.sh [seconds] [reader|import|both]
#
# seconds defaults to 60, in all: "both" (the default) gives each target
# half of it. New inputs that libFuzzer finds stay in
# build/fuzz-permanence/<target>-corpus; a crashing input is written to
# build/fuzz-permanence/ and the script fails.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-60}
target=${2:-both}
if ! [[ $seconds =~ ^[0-9]+$ ]] || [ "$seconds" -lt 1 ] || ! [[ $target =~ ^(reader|import|both)$ ]]; then
    echo "usage: $0 [seconds] [reader|import|both]" >&2
    exit 2
fi

# clang with the libFuzzer runtime.
fuzzer_runtime_present() {
    command -v clang++ >/dev/null 2>&1 || return 1
    local dir
    dir=$(clang++ -print-resource-dir 2>/dev/null) || return 1
    compgen -G "$dir/lib/linux/libclang_rt.fuzzer-*.a" >/dev/null ||
        compgen -G "$dir/lib/*/libclang_rt.fuzzer.a" >/dev/null
}
if ! fuzzer_runtime_present; then
    sudo=()
    if [ "$(id -u)" -ne 0 ]; then
        sudo=(sudo)
    fi
    echo "Installing clang and libclang-rt-dev"
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends clang libclang-rt-dev
fi

out=build/fuzz-permanence
mkdir -p "$out"
flags=(-std=c++20 -O1 -g -fno-omit-frame-pointer -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=all -Isrc)
export ASAN_OPTIONS=halt_on_error=1:detect_leaks=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1

# fuzz <name> <seconds> <corpus> <dictionary> <max_len>
fuzz() {
    local name=$1 time=$2 seeds=$3 dict=$4 max_len=$5
    mkdir -p "$out/$name-corpus"
    cp -n "$seeds"/* "$out/$name-corpus/"
    echo "== fuzzing $name for $time s =="
    "$out/${name}_fuzz" \
        -max_total_time="$time" \
        -max_len="$max_len" \
        -timeout=10 \
        -rss_limit_mb=1024 \
        -dict="$dict" \
        -artifact_prefix="$out/$name-" \
        -print_final_stats=1 \
        "$out/$name-corpus"
}

share=$seconds
if [ "$target" = both ]; then
    share=$(((seconds + 1) / 2))
fi

if [ "$target" != import ]; then
    echo "== building the reader's fuzz target =="
    clang++ "${flags[@]}" \
        tests/files/fuzz/permanence_reader_fuzz.cpp \
        src/files/byte_sources.cpp \
        src/files/permanence_reader.cpp \
        src/files/regular_file.cpp \
        src/files/file_descriptor_posix.cpp \
        src/analysis/number_scanner.cpp \
        src/analysis/text_value.cpp \
        -o "$out/permanence_reader_fuzz"
    fuzz permanence_reader "$share" tests/files/fuzz/corpus tests/files/fuzz/permanence.dict 8192
fi

if [ "$target" != reader ]; then
    echo "== building the importer's fuzz target =="
    clang++ "${flags[@]}" \
        tests/files/fuzz/permanence_import_fuzz.cpp \
        src/files/import/*.cpp \
        src/files/byte_sources.cpp \
        src/files/regular_file.cpp \
        src/files/file_descriptor_posix.cpp \
        src/files/windows1252.cpp \
        -o "$out/permanence_import_fuzz"
    fuzz permanence_import "$share" tests/files/fuzz/import_corpus tests/files/fuzz/import.dict 16384
fi
