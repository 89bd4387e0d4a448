#!/usr/bin/env bash
# Sets up, builds and runs every test: the optimised program and its
# benchmarks (one short pass), a short run of each fuzz target, the whole
# test suite twice, under ThreadSanitizer (optimised) and under
# AddressSanitizer and UndefinedBehaviorSanitizer (unoptimised), and the web
# build in headless Chromium. Warnings are errors in every desktop build.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
jobs=$(nproc)
"$root/scripts/setup.sh"
"$root/scripts/setup-web.sh"

echo "== build"
# Each library compiles as a few large units: the builds here are full
# builds, and most of a small unit's time is spent reading the same headers.
unity=-DCMAKE_UNITY_BUILD=ON
"$root/scripts/build.sh" "$root/build/bench" $unity -DDRESSLOFT_WERROR=ON -DDRESSLOFT_BENCH=ON -DDRESSLOFT_TESTS=OFF
"$root/scripts/build.sh" "$root/build/asan" $unity -DCMAKE_BUILD_TYPE=Debug -DDRESSLOFT_WERROR=ON -DDRESSLOFT_SANITIZE=ON
"$root/scripts/build.sh" "$root/build/tsan" $unity -DDRESSLOFT_WERROR=ON -DDRESSLOFT_TSAN=ON

echo "== benchmarks (one short pass)"
# A benchmark that cannot set itself up reports an error instead of a time.
if "$root/build/bench/dressloft_bench" --benchmark_min_time=0.01 2>&1 | grep "ERROR OCCURRED"; then
  echo "a benchmark failed to run"
  exit 1
fi

echo "== fuzzing (bounded)"
"$root/scripts/build.sh" "$root/build/fuzz" $unity -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug \
  -DDRESSLOFT_FUZZ=ON -DDRESSLOFT_TESTS=OFF
corpus=$(mktemp -d)
trap 'rm -rf "$corpus"' EXIT
for target in skin parsers; do
  cp -r "$root/fuzz/corpus/$target" "$corpus/$target"
  "$root/build/fuzz/fuzz_$target" -max_total_time=20 -max_len=65536 -print_final_stats=0 "$corpus/$target" 2>&1 |
    tail -n 3
done

echo "== tests under ThreadSanitizer"
# Only reports inside Mesa's software GL driver are suppressed. The programs
# the tests start are the TSan build too and read the same TSAN_OPTIONS.
TSAN_OPTIONS="halt_on_error=1 suppressions=$root/tests/tsan.supp" \
  ctest --test-dir "$root/build/tsan" --output-on-failure -j "$jobs"

echo "== tests under ASan and UBSan"
# GCC 12's LeakSanitizer can read a stale record of the dynamic TLS of the
# GL driver (loaded with dlopen) and crash in its check at exit, depending on
# the process's memory layout; it is told not to track __tls_get_addr. Leaks
# inside that driver are its own (tests/lsan.supp).
ASAN_OPTIONS=detect_leaks=1:intercept_tls_get_addr=0 LSAN_OPTIONS="suppressions=$root/tests/lsan.supp" \
  ctest --test-dir "$root/build/asan" --output-on-failure -j "$jobs"

echo "== the web build in headless Chromium"
"$root/scripts/test-web.sh"
