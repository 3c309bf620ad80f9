#!/usr/bin/env bash
# Measures Clockmonger's footprint against the floor, a bare tray program
# built with the same toolchain and manifest: both run alternately under
# Wine on a private X server, and the table gives Clockmonger's figures as
# ratios of the floor's (min / median / max over the rounds): start to icon,
# exit, private memory, PSS and RSS after start and after idling, idle CPU
# and context switches, the CPU time and context switches over the idle
# window with one timer counting, the time left in the icon against
# IconShowsTimeLeft=false (with several minutes left, the icon changing once
# a minute, and through its last minute, changing each second), exe size,
# how late after their due time the first
# and the last of 1 and of 50 timers due together are told in a box (the
# probe dismisses Clockmonger's boxes as a user would once eight are open),
# and start and exit with many stored timers as ratios of a start with one,
# the CPU time and context switches with a waking and a keep-awake timer
# counting against two plain timers counting, the countdown window's: with
# one timer counting, shown against hidden; shown with no timer, its idle
# against the floor's; start and memory with CountdownWindow=yes against
# without; and a loop of timers of 1 s that follow one another (TimerThen)
# left to run for --chain-minutes: its CPU time a minute against a 1 s
# repeating timer's, and its private memory in the last minute against the
# first.
# For the boxes, Clockmonger brings its timers back from a running-timers
# file, and the floor arms as many window timers and shows the same boxes.
#
#   bench/footprint.sh [--rounds N] [--idle SECONDS] [--starts N]
#                      [--timers 1,100,1000,10000] [--limit SECONDS]
#                      [--clockmonger PATH] [--no-boxes] [--counting-only]
#                      [--power-only] [--countdown-only] [--chain-minutes N]
#                      [--chain-minute SECONDS] [--chain-only]
#
# The defaults are 7 rounds of 60 s idle each, which takes a while; a quick
# look: bench/footprint.sh --rounds 2 --idle 5 --timers 1,100. A single start
# varies by tens of percent with the machine's load, so each round also
# starts and ends both programs --starts (5) more times without idling, and
# the start and exit rows are taken over all those pairs; likewise it starts
# Clockmonger with each number of stored timers in turn 1 + --starts times,
# and the rows of many timers are taken over those turns. A start or an
# exit that takes longer than --limit (600 s) counts as failed. --clockmonger
# measures another build of the program instead of the build tree's;
# --no-boxes leaves out the box runs; --counting-only runs only the rows of
# one timer counting (and the power and chain rows); --power-only only the
# power rows; --countdown-only only the countdown window's rows;
# --chain-only only the chain rows, whose runs last --chain-minutes (5, 0
# for none) minutes of --chain-minute (60) seconds.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)

tools/ensure-deps
cmake --preset win64 >/dev/null
cmake --build --preset win64 -j2 --target Clockmonger footprint_floor footprint_probe >/dev/null
build=$root/build/win64

# shellcheck source=tools/xvfb.sh
. tools/xvfb.sh
# A private X server: another display's load or tray must not count.
unset DISPLAY
prefix=$build/footprint-prefix
cleanup() {
  WINEPREFIX="$prefix" wineserver -k >/dev/null 2>&1 || true
  stop_xvfb
}
trap cleanup EXIT
start_xvfb
export WINEPREFIX=$prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
# One Wine server for the whole run, started before the first round so its
# start counts for nobody.
tools/wine-run "$prefix" cmd /c exit >/dev/null 2>&1 || true
wineserver -p 600 >/dev/null 2>&1 || true

python3 bench/footprint/footprint.py \
  --floor "$build/bench/footprint/footprint_floor.exe" \
  --clockmonger "$build/app/Clockmonger.exe" \
  --probe "$build/bench/footprint/footprint_probe.exe" "$@"
