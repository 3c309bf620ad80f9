#!/usr/bin/env bash
# Runs a Windows test program in a Wine session whose clock libfaketime moves:
#   run_under_faketime.sh clock|sleep PREFIX program.exe [args...]
# Every process of the session (the Wine server, the desktop, the test and
# the program it starts) reads the offset from one file, which the test
# rewrites to move the clock. "clock" moves the wall clock alone, as setting
# the clock does; "sleep" moves the tick count with it, as a sleep does.
# The prefix's own server is ended first and started again after, without
# the fake clock, so the tests after this one find it as they expect.
set -euo pipefail
mode=$1
prefix=$2
shift 2
library=/usr/lib/x86_64-linux-gnu/faketime/libfaketime.so.1
[ -f "$library" ] || { echo "libfaketime is not installed" >&2; exit 1; }
offset_file=$(mktemp)
trap 'rm -f "$offset_file"' EXIT
echo "+0" >"$offset_file"

export WINEPREFIX=$prefix
export WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}
wineserver -k >/dev/null 2>&1 || true
wineserver -w >/dev/null 2>&1 || true

status=0
(
  export LD_PRELOAD=$library
  export FAKETIME_TIMESTAMP_FILE=$offset_file
  # Read afresh at every look at the clock, so a move shows at once in every
  # process of the session.
  export FAKETIME_NO_CACHE=1
  if [ "$mode" = clock ]; then
    export FAKETIME_DONT_FAKE_MONOTONIC=1
  fi
  wineserver -p 30
  wine "$@"
) || status=$?
wineserver -k >/dev/null 2>&1 || true
wineserver -w >/dev/null 2>&1 || true
# As start_wine_tests left it: one server kept up between tests, and the
# session's desktop and services started here, with their output elsewhere.
# Started by the next test instead, they would hold its output open, and its
# runner would wait for them until its time-out.
wineserver -p 600 >/dev/null 2>&1 || true
wine cmd /c exit >/dev/null 2>&1 </dev/null || true
exit $status
