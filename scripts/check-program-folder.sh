#!/usr/bin/env bash
# Builds the program kalvex alone, as the start command does, and checks that every file it reads at
# run time from its folder is there. The files are removed first, so that a build folder that was
# built before proves the same as a fresh one: only what kalvex depends on comes back.
# Usage: scripts/check-program-folder.sh <build folder>
set -euo pipefail
BUILD=${1:?build folder}
BIN=$BUILD/bin
# Every file the program opens by name below its folder (the data files are copied from Datenbank
# into the user's data folder at start).
FILES=(
  Datenbank/RuvozoRor.sqlite
  Datenbank/Schutzmodul.sqlite
  Datenbank/RQMotorschutz.sqlite
  Datenbank/Selektivitaet.sqlite
  Datenbank/RAZevuv.sqlite
  Datenbank/Verbraucher.sqlite
  Datenbank/RQTrafo.sqlite
  Skizzen/keinBild.bmp
  Vorlagen/Kalvex.dotx
  Vorlagen/Serienbrief.dotx
  Dokumentation/Handbuch.pdf
  Kalvex.ico
  Bilder/Info.bmp
  Bilder/VorAvev_Bezug.bmp
  KXPUpdate
)
for f in "${FILES[@]}"; do
  rm -f "$BIN/$f"
done
cmake --build "$BUILD" -j "${JOBS:-$(nproc)}" --target kalvex
missing=0
for f in "${FILES[@]}"; do
  if [ ! -s "$BIN/$f" ]; then
    echo "kalvex was built without $f in its folder $BIN" >&2
    missing=1
  fi
done
exit $missing
