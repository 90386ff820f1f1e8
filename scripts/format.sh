#!/usr/bin/env bash
# Applies the project's .clang-format to every C++ file of the tree.
set -euo pipefail
cd "$(dirname "$0")/.."
git ls-files '*.cpp' '*.h' | xargs clang-format -i
