#!/usr/bin/env bash
# Runs each fuzz target from its seed corpus in fuzz/corpus/<name>.
#   scripts/fuzz.sh [runs]          fixed number of runs per target (CI: scripts/sanitize.sh)
#   scripts/fuzz.sh 0 TIME [target] fuzz TIME seconds per target; new inputs go to build-san/corpus
# The targets must be built first (scripts/sanitize.sh builds them). A crash leaves its input as
# crash-* in the build folder: add it to the corpus and to a test once it is fixed.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=${BUILD_DIR:-build-san}
RUNS=${1:-300}
ZEIT=${2:-0}
ZIELE=(${3:-fuzz_profil fuzz_projektdatei fuzz_netzfall fuzz_archivimport fuzz_heliox fuzz_vorlage})
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$PWD/scripts/lsan.supp:print_suppressions=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
status=0
for z in "${ZIELE[@]}"; do
  saat=fuzz/corpus/${z#fuzz_}
  echo "== $z"
  if [ "$ZEIT" -gt 0 ]; then
    neu=$BUILD/corpus/${z#fuzz_}
    mkdir -p "$neu"
    (cd "$BUILD" && "bin/$z" -max_total_time="$ZEIT" -timeout=20 -rss_limit_mb=4096 "$OLDPWD/$neu" "$OLDPWD/$saat") || status=1
  else
    (cd "$BUILD" && "bin/$z" -runs="$RUNS" -seed=1 -timeout=20 -rss_limit_mb=4096 "$OLDPWD/$saat") || status=1
  fi
done
exit $status
