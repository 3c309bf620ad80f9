#!/usr/bin/env bash
# Runs the package tests in a Wine prefix made for this run alone, as on a
# machine that has never seen Clockmonger, after unpacking the portable zip.
#   run_in_fresh_prefix.sh PREFIX ZIP UNPACK_DIR TEST_EXE [args...]
# The zip's one folder lands in UNPACK_DIR.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
prefix=$1 zip=$2 unpack=$3
shift 3
export WINEPREFIX=$prefix
WINEPREFIX=$prefix wineserver -k >/dev/null 2>&1 || true
rm -rf "$prefix" "$prefix.lock" "$unpack"
mkdir -p "$unpack"
(cd "$unpack" && cmake -E tar xf "$zip")

status=0
"$here/../../tools/wine-run" "$prefix" "$@" || status=$?
WINEPREFIX=$prefix wineserver -k >/dev/null 2>&1 || true
exit $status
