#!/usr/bin/env bash
# Runs the update check against a release with a large updater served over
# loopback, for several rounds, and prints the check's peak memory above what
# the process held before it, as a ratio of the updater's size. Held once,
# the ratio stays a little above 1; each extra copy adds 1.
#
#   bench/update_download.sh [rounds] [updater MiB]
set -euo pipefail
cd "$(dirname "$0")/.."
rounds=${1:-5}
mib=${2:-120}
size=$((mib * 1024 * 1024))

cmake --preset bench >/dev/null
cmake --build build/bench --target update_download_bench -j2 >/dev/null
bench=build/bench/bench/update_download_bench

work=$(mktemp -d)
port_file=$work/port
server=""
trap '[ -n "$server" ] && kill "$server" 2>/dev/null; wait 2>/dev/null; rm -rf "$work"' EXIT
mkdir "$work/release" "$work/temp"
tools/sign-update --new-key "$work/key.pem" "$work/key.pub.pem" >/dev/null
head -c "$size" /dev/urandom >"$work/release/Clockmonger_update.exe"
tools/sign-update "$work/key.pem" "$work/release/Clockmonger_update.exe" 116 >/dev/null
python3 bench/serve_folder.py "$work/release" >"$port_file" &
server=$!
for _ in $(seq 100); do
  [ -s "$port_file" ] && break
  sleep 0.05
done
url="http://127.0.0.1:$(head -n 1 "$port_file")/Clockmonger_win64/"

ratios=()
for round in $(seq "$rounds"); do
  read -r started seconds before peak < <(TEMP="$work/temp" "$bench" "$url" "$work/key.pub.pem" 2>/dev/null)
  if [ "$started" != 1 ]; then
    echo "round $round: the check did not hand over" >&2
    exit 1
  fi
  ratio=$(python3 -c "print(f'{($peak - $before) / $size:.3f}')")
  printf 'round %d: %.2f s, peak %d MiB above the %d MiB before: %s x the updater\n' "$round" \
    "$seconds" $(((peak - before) / 1024 / 1024)) $((before / 1024 / 1024)) "$ratio"
  ratios+=("$ratio")
  rm -f "$work/temp/"*
done
python3 - "$mib" "${ratios[*]}" <<'PY'
import statistics, sys
ratios = [float(x) for x in sys.argv[2].split()]
print(f"{sys.argv[1]} MiB updater: peak above the start / updater size (median): "
      f"{statistics.median(ratios):.3f}")
PY
