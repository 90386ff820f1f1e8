#!/usr/bin/env bash
# Builds the permanence reader's fuzz target with clang and libFuzzer (with
# AddressSanitizer and UndefinedBehaviorSanitizer) and runs it for a bounded
# time on a working copy of the seed corpus.
#
#   scripts/fuzz-permanence.sh [seconds]     (default 60)
#
# New inputs that libFuzzer finds stay in build/fuzz-permanence/corpus; a
# crashing input is written to build/fuzz-permanence/ and the script fails.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-60}
if ! [[ $seconds =~ ^[0-9]+$ ]] || [ "$seconds" -lt 1 ]; then
    echo "usage: $0 [seconds]" >&2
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
mkdir -p "$out/corpus"
cp -n tests/files/fuzz/corpus/* "$out/corpus/"

echo "== building the fuzz target =="
clang++ -std=c++20 -O1 -g -fno-omit-frame-pointer \
    -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=all \
    -Isrc \
    tests/files/fuzz/permanence_reader_fuzz.cpp \
    src/files/byte_sources.cpp \
    src/files/permanence_reader.cpp \
    src/files/regular_file.cpp \
    src/files/file_descriptor_posix.cpp \
    src/analysis/number_scanner.cpp \
    src/analysis/text_value.cpp \
    -o "$out/permanence_reader_fuzz"

echo "== fuzzing for $seconds s =="
export ASAN_OPTIONS=halt_on_error=1:detect_leaks=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
"$out/permanence_reader_fuzz" \
    -max_total_time="$seconds" \
    -max_len=8192 \
    -timeout=10 \
    -rss_limit_mb=1024 \
    -dict=tests/files/fuzz/permanence.dict \
    -artifact_prefix="$out/" \
    -print_final_stats=1 \
    "$out/corpus"
