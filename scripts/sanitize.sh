#!/usr/bin/env bash
# Builds the test programs of the headless code and a few widget tests with AddressSanitizer and
# UndefinedBehaviorSanitizer (clang, -O1, line tables only to keep the build short) in a build
# folder of their own, runs them, then builds the fuzz targets there and runs each from its seed
# corpus for a fixed number of runs (scripts/fuzz.sh). Of the network component's test program
# only the headless suites run (model, elements, calculation, network cases, project database,
# sub-network buffer, geometry, plant checks); KXPQtyEdit4_tests is the widget sample.
# Any sanitizer report ends the run with an error.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=${SAN_BUILD_DIR:-build-san}
JOBS=${JOBS:-$(nproc)}
SAN="-fsanitize=address,undefined -fno-sanitize=vptr -fno-sanitize-recover=all -fno-omit-frame-pointer"
cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_CXX_FLAGS_DEBUG="-O1 -gline-tables-only" \
  -DCMAKE_CXX_FLAGS="$SAN -fsanitize=fuzzer-no-link" \
  -DCMAKE_EXE_LINKER_FLAGS="$SAN" -DCMAKE_SHARED_LINKER_FLAGS="$SAN" \
  -DKXP_BUILD_FUZZ=ON -DKXP_BUILD_BENCH=OFF >/dev/null
TESTS=(kxpshared_tests KXPFault4_tests KXPNotice4_tests KXPGuard4_tests KXPCable4_tests KXPArchive4_tests
       KXPGrid4_tests KXPQtyEdit4_tests)
FUZZ=(fuzz_profil fuzz_projektdatei fuzz_netzfall fuzz_archivimport fuzz_heliox)
cmake --build "$BUILD" -j "$JOBS" --target "${TESTS[@]}" "${FUZZ[@]}"

SUPP=$PWD/scripts/lsan.supp
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:detect_stack_use_after_return=0
export LSAN_OPTIONS=suppressions=$SUPP:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export QT_QPA_PLATFORM=offscreen
# Suites of the headless folders of the network component's tests, read from their sources.
GRID_SUITES=$(grep -rhoE '^TEST(_F|_P)?\(\w+' \
  tests/Netzeditor/{model,elements,calc,netzfall,projektdb,teilnetz,geometry,pruefung} \
  | sed 's/.*(//' | sort -u | sed 's/$/.*/' | paste -sd: -)
status=0
for t in "${TESTS[@]}"; do
  echo "== $t"
  filter="*"
  [ "$t" = KXPGrid4_tests ] && filter="$GRID_SUITES"
  "$BUILD/bin/$t" --gtest_brief=1 --gtest_filter="$filter" || { echo "FAILED under sanitizers: $t"; status=1; }
done
BUILD_DIR=$BUILD bash scripts/fuzz.sh "${FUZZ_RUNS:-300}" || status=1
exit $status
