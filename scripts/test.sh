#!/usr/bin/env bash
# Checks the layout of every C++ file, builds Tellarc twice, plainly and with AddressSanitizer and
# UndefinedBehaviorSanitizer, and runs every test in both builds. Any failure or sanitizer report fails the
# run.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh

# Every C++ file of the repository in the layout of its .clang-format.
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  git ls-files -z '*.cpp' '*.h'
else
  find . -path './build*' -prune -o \( -name '*.cpp' -o -name '*.h' \) -print0
fi | xargs -0 clang-format --dry-run -Werror

jobs=${TELLARC_JOBS:-$(nproc)}
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1
export LSAN_OPTIONS=suppressions=$PWD/scripts/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure -j "$jobs"

cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTELLARC_SANITIZE=ON -DTELLARC_BENCH=OFF
cmake --build build-asan -j "$jobs"
ctest --test-dir build-asan --output-on-failure -j "$jobs"

# The core's fuzz targets, each for a bounded time, in a clang build of their own.
scripts/fuzz.sh
