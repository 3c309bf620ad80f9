#!/usr/bin/env bash
# Downloads a 64 MiB body over loopback with the in-house HTTP client and with
# curl, alternating, for several rounds, and prints the client's throughput
# as a ratio of curl's and its peak memory as a ratio of the body size.
# The client keeps the whole body in memory, as the update check needs it;
# curl writing to /dev/null keeps none, so curl is also timed writing into a
# memory-backed file, which pays the same cost of fresh memory.
#
#   bench/http_download.sh [rounds]
set -euo pipefail
cd "$(dirname "$0")/.."
rounds=${1:-7}
size=$((64 * 1024 * 1024))

cmake --preset bench >/dev/null
cmake --build build/bench --target http_download_bench -j2 >/dev/null
client=build/bench/bench/http_download_bench

port_file=$(mktemp)
memory_dir=$(mktemp -d -p /dev/shm 2>/dev/null || mktemp -d)
python3 bench/serve_body.py "$size" >"$port_file" &
server=$!
trap 'kill "$server" 2>/dev/null; wait "$server" 2>/dev/null; rm -rf "$port_file" "$memory_dir"' EXIT
for _ in $(seq 100); do
  [ -s "$port_file" ] && break
  sleep 0.05
done
url="http://127.0.0.1:$(head -n 1 "$port_file")/body.bin"

ours=()
theirs=()
theirs_memory=()
peaks=()
curl_get() {
  curl -s -o "$1" -w '%{time_total} %{size_download}\n' "$url"
}
for round in $(seq "$rounds"); do
  read -r our_seconds our_size our_peak < <("$client" "$url")
  read -r curl_seconds curl_size < <(curl_get /dev/null)
  read -r memory_seconds memory_size < <(curl_get "$memory_dir/body")
  rm -f "$memory_dir/body"
  if [ "$our_size" != "$size" ] || [ "$curl_size" != "$size" ] || [ "$memory_size" != "$size" ]; then
    echo "round $round: wrong size (ours $our_size, curl $curl_size, $memory_size)" >&2
    exit 1
  fi
  printf 'round %d: ours %.3f s, curl %.3f s (into memory %.3f s), our peak %d MiB\n' "$round" \
    "$our_seconds" "$curl_seconds" "$memory_seconds" $((our_peak / 1024 / 1024))
  ours+=("$our_seconds")
  theirs+=("$curl_seconds")
  theirs_memory+=("$memory_seconds")
  peaks+=("$our_peak")
done

python3 - "$size" "${ours[*]}" "${theirs[*]}" "${theirs_memory[*]}" "${peaks[*]}" <<'PY'
import statistics, sys
size = int(sys.argv[1])
ours, curl, curl_memory = ([float(x) for x in arg.split()] for arg in sys.argv[2:5])
peaks = [int(x) for x in sys.argv[5].split()]
ours_median = statistics.median(ours)
print(f"throughput vs curl to /dev/null (median): {statistics.median(curl) / ours_median:.2f}"
      "  (aim: at least 0.90)")
print(f"throughput vs curl into memory (median):  {statistics.median(curl_memory) / ours_median:.2f}")
print(f"peak memory / body size (max): {max(peaks) / size:.2f}  (aim: under 2.50)")
PY
