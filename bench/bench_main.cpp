// dressloft_bench: micro benchmarks of the skin pipeline, from PNG bytes to
// the faces of a figure. See bench/README.md for how to run them and the
// numbers they are expected to reach.

#include <benchmark/benchmark.h>

BENCHMARK_MAIN();
