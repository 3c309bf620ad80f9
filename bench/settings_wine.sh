#!/usr/bin/env bash
# Loads and saves 10, 1,000 and 10,000 stored timers in the Windows build
# under Wine and prints the median times as ratios of floors measured in the
# same run and of the 1 s target.
#
#   bench/settings_wine.sh [rounds]
set -euo pipefail
cd "$(dirname "$0")/.."
rounds=${1:-7}
cmake --preset win64 -DCLOCKMONGER_BENCH=ON >/dev/null
cmake --build --preset win64 --target settings_scale -j2 >/dev/null
prefix="$(pwd)/build/win64/wineprefix"
tools/wine-run "$prefix" build/win64/bench/settings_scale.exe "$rounds" 1.0
