#!/usr/bin/env bash
# Checks the formatting of the C++ files, builds the program and runs every
# test twice: in a normal build and in a build with AddressSanitizer and
# UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/install-deps.sh
zintu_install_missing

jobs=$(nproc)
export ASAN_OPTIONS=halt_on_error=1:detect_leaks=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1

status=0
echo "== formatting =="
scripts/check-format.sh || status=1

run_build() {
    local dir=$1
    shift
    cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
    cmake --build "$dir" --parallel "$jobs"
    ctest --test-dir "$dir" --output-on-failure --parallel "$jobs" || status=1
}

echo "== normal build =="
run_build build/normal
echo "== sanitizer build (ASan + UBSan) =="
run_build build/sanitize -DZINTU_SANITIZE=ON -DZINTU_BUILD_BENCHMARKS=OFF
exit $status
