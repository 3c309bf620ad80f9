#!/usr/bin/env bash
# Starts Clockmonger.exe again in the folder of a running one, under Wine,
# and prints how long that second start takes to end as a ratio of the time
# a program that only loads the same system libraries takes, measured in the
# same run. Also checks that the second starts left the settings file as it
# was.
#
#   bench/second_start.sh [runs]
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
runs=${1:-20}

cmake --preset win64 >/dev/null
cmake --build --preset win64 --target Clockmonger -j2 >/dev/null
# shellcheck source=tools/xvfb.sh
. tools/xvfb.sh
start_xvfb

work=$(mktemp -d)
first=""
cleanup() {
  if [ -n "$first" ]; then
    kill "$first" 2>/dev/null || true
    wait "$first" 2>/dev/null || true
  fi
  rm -rf "$work"
  stop_xvfb
}
trap cleanup EXIT

x86_64-w64-mingw32-g++-posix -O2 -static -mwindows bench/start_floor_win32.cpp \
  -o "$work/floor.exe" -lcomctl32 -lshell32 -lws2_32
cp build/win64/app/Clockmonger.exe "$work/"
printf '[Settings]\r\nCheckForUpdatesAtStartup=false\r\nTimerName1=Tea\r\nTimerTime1=3m\r\n' \
  >"$work/Clockmonger.ini"

prefix="$root/build/win64/wineprefix"
tools/wine-run "$prefix" cmd /c exit >/dev/null 2>&1 || true
export WINEPREFIX=$prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
cd "$work"
before=$(md5sum Clockmonger.ini)
wine ./Clockmonger.exe >/dev/null 2>&1 &
first=$!
# Give it time to claim the folder before anything else starts there, then
# check it did: a second start ends at once, and the first keeps running.
sleep 3
if ! timeout 10 wine ./Clockmonger.exe >/dev/null 2>&1 || ! kill -0 "$first" 2>/dev/null; then
  echo "the first program did not come up" >&2
  exit 1
fi

hyperfine -N -w 2 -r "$runs" --export-json times.json \
  'wine ./floor.exe' 'wine ./Clockmonger.exe' >/dev/null
python3 - <<'PY'
import json
results = json.load(open("times.json"))["results"]
floor, second = results[0], results[1]
print(f"floor (same libraries, nothing else): {floor['mean'] * 1000:.0f} ms "
      f"± {floor['stddev'] * 1000:.0f}")
print(f"second start in a running one's folder: {second['mean'] * 1000:.0f} ms "
      f"± {second['stddev'] * 1000:.0f}")
print(f"ratio second start / floor: {second['mean'] / floor['mean']:.2f}")
PY
if [ "$(md5sum Clockmonger.ini)" = "$before" ]; then
  echo "settings file unchanged by the second starts"
else
  echo "the settings file changed" >&2
  exit 1
fi
