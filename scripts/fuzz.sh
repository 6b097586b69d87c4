#!/usr/bin/env bash
# Builds the libFuzzer targets of the core with clang (with AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs each for TELLARC_FUZZ_SECONDS seconds (30 unless set) from its
# seed corpus. A crash, a hang, a sanitizer report, a leak or a broken invariant fails the run; the
# input that failed is kept as build-fuzz/failures/<target>-crash-<hash> (and so on).
set -euo pipefail
cd "$(dirname "$0")/.."

jobs=${TELLARC_JOBS:-$(nproc)}
seconds=${TELLARC_FUZZ_SECONDS:-30}
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++-14 \
  -DTELLARC_FUZZ=ON -DBUILD_TESTING=OFF -DTELLARC_BENCH=OFF
cmake --build build-fuzz -j "$jobs" --target tellarc_fuzz

# One seed file per target: fuzz/seeds/<target>.txt.
targets=()
for seeds in fuzz/seeds/*.txt; do
  targets+=("$(basename "$seeds" .txt)")
done
mkdir -p build-fuzz/failures build-fuzz/logs
run() {
  local target=$1 corpus=build-fuzz/corpus/$1 seeds=fuzz/seeds/$1.txt
  rm -rf "$corpus"
  if [[ $target == FixFileFuzz || $target == StatusFuzz ]]; then
    fuzz/make_corpus.py --files "$seeds" "$corpus"
  else
    fuzz/make_corpus.py "$seeds" "$corpus"
  fi
  "build-fuzz/bin/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=4096 \
    -artifact_prefix="build-fuzz/failures/$target-" -print_final_stats=1 "$corpus" \
    >"build-fuzz/logs/$target.log" 2>&1
}

failed=0
pending=()
for target in "${targets[@]}"; do
  run "$target" &
  pending+=("$!:$target")
  # At most $jobs fuzzers at once.
  while (($(jobs -rp | wc -l) >= jobs)); do wait -n || true; done
done
for entry in "${pending[@]}"; do
  pid=${entry%%:*} target=${entry#*:}
  if wait "$pid"; then
    echo "$target: $(grep -m1 -o 'stat::number_of_executed_units: *[0-9]*' "build-fuzz/logs/$target.log" | grep -o '[0-9]*$') runs, nothing found"
  else
    echo "$target FAILED:"
    tail -n 40 "build-fuzz/logs/$target.log"
    failed=1
  fi
done
exit $failed
