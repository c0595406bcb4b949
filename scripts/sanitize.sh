#!/usr/bin/env bash
# Builds the test programs of the headless code and a few widget tests with AddressSanitizer and
# UndefinedBehaviorSanitizer (clang, -O1, line tables only to keep the build short) in a build
# folder of their own, runs them, then runs each fuzz target from its seed corpus for a fixed
# number of runs (scripts/fuzz.sh). The folder is configured with KXP_NUR_KERN_TESTS: its "all" is
# only those test programs and the fuzz targets, and the network component's test program holds
# only its headless suites (model, elements, calculation, network cases, project database,
# sub-network buffer, geometry, plant checks) on the engine library; KXPQtyEdit4_tests is the widget
# sample. Any failure or sanitizer report ends the run with an error.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
BUILD=${SAN_BUILD_DIR:-build-san}
JOBS=${JOBS:-$(nproc)}
SAN="-fsanitize=address,undefined -fno-sanitize=vptr -fno-sanitize-recover=all -fno-omit-frame-pointer"
cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_CXX_FLAGS_DEBUG="-O1 -gline-tables-only" \
  -DCMAKE_CXX_FLAGS="$SAN -fsanitize=fuzzer-no-link" \
  -DCMAKE_EXE_LINKER_FLAGS="$SAN" -DCMAKE_SHARED_LINKER_FLAGS="$SAN" \
  -DKXP_NUR_KERN_TESTS=ON -DKXP_BUILD_FUZZ=ON -DKXP_BUILD_BENCH=OFF >/dev/null
cmake --build "$BUILD" -j "$JOBS"

SUPP=$PWD/scripts/lsan.supp
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:detect_stack_use_after_return=0
export LSAN_OPTIONS=suppressions=$SUPP:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export QT_QPA_PLATFORM=offscreen
status=0
(cd "$BUILD" && ctest --output-on-failure -j "$JOBS") || { echo "FAILED under sanitizers"; status=1; }
BUILD_DIR=$BUILD bash scripts/fuzz.sh "${FUZZ_RUNS:-300}" || status=1
exit $status
