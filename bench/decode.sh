#!/usr/bin/env bash
# tavrel decode on a large log against reading the same log.
#
#   bash bench/decode.sh            (FRAMES=1000000 by default)
#
# Builds tavrel (Release, in build/bench-run; BUILD_DIR to use another
# build), writes a candump -L log of FRAMES CAN FD frames of the example
# network's messages (examples/network/, each message's frame from
# `tavrel encode`, the data bytes varied per frame, sourced messages from
# every node), checks one decoding run (status 0, one JSON object per
# frame), then times with hyperfine:
#   decode   tavrel decode -format json -log LOG DEFS > /dev/null
#   cat      cat LOG > /dev/null
# The log goes to a tmpfs (/dev/shm) when there is one (BENCH_DIR to use
# another place), so both read memory. RUNS sets the number of timed runs
# (5), CSV a file for hyperfine's figures (bench/run.sh reads its medians).
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${BUILD_DIR:-$root/build/bench-run}
frames=${FRAMES:-1000000}

for tool in hyperfine cmake awk; do
  command -v "$tool" >/dev/null || { echo "decode.sh: $tool is missing (make deps installs it)" >&2; exit 1; }
done

if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
fi
cmake --build "$build" -j2 --target tavrel >/dev/null
tavrel=$build/bin/tavrel

base=${BENCH_DIR:-}
[ -n "$base" ] || { [ -d /dev/shm ] && base=/dev/shm || base=${TMPDIR:-/tmp}; }
work=$(mktemp -d "$base/tavrel-decode.XXXXXX")
trap 'rm -rf "$work"' EXIT

defs=("$root/examples/network/common.tavrel" "$root/examples/network/drive.tavrel" "$root/examples/network/power.tavrel")
# One frame per message: identifier (sourced ones from node 0) and length.
{
  "$tavrel" encode "${defs[@]}" DriveCommand
  "$tavrel" encode -node 0 "${defs[@]}" MotorStatus
  "$tavrel" encode -node 0 "${defs[@]}" BatteryStatus
  "$tavrel" encode "${defs[@]}" PowerLimit
  "$tavrel" encode "${defs[@]}" ChargeRequest
} >"$work/templates"

awk -v n="$frames" '
  { split($0, part, "##0"); id[NR] = part[1]; len[NR] = length(part[2]) / 2; sourced[NR] = (NR == 2 || NR == 3) }
  END {
    srand(1)
    for (b = 0; b < 256; b++) hex[b] = sprintf("%02X", b)
    for (i = 0; i < n; i++) {
      m = i % 5 + 1
      frame = id[m]
      if (sourced[m]) frame = substr(frame, 1, 2) sprintf("%X", i % 16)
      data = ""
      for (j = 0; j < len[m]; j++) data = data hex[int(rand() * 256)]
      printf "(%010d.%06d) can0 %s##0%s\n", 1700000000 + int(i / 1000000), i % 1000000, frame, data
    }
  }' "$work/templates" >"$work/bus.log"

lines=$("$tavrel" decode -format json -log "$work/bus.log" "${defs[@]}" | grep -c '^{.*"fields":')
[ "$lines" -eq "$frames" ] || { echo "decode.sh: $lines frames decoded of $frames" >&2; exit 1; }
echo "log: $frames frames, $(du -h "$work/bus.log" | cut -f1)"
hyperfine --warmup 1 --runs "${RUNS:-5}" ${CSV:+--export-csv "$CSV"} \
  -n decode "$tavrel decode -format json -log $work/bus.log ${defs[*]} > /dev/null" \
  -n cat "cat $work/bus.log > /dev/null"
