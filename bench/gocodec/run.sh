#!/usr/bin/env bash
# Benchmarks of the Go codec that `tavrel go` writes, on the example
# network's largest message (BatteryStatus, 27 bytes in a 32-byte frame).
#
#   bash bench/gocodec/run.sh      (or: make bench-go)
#
# Builds tavrel (Release, in build/bench-go unless BUILD_DIR says
# otherwise; TAVREL=PATH uses a tavrel built already), writes the codec of examples/network into a scratch module
# beside codec_bench_test.go, and runs go test -bench with -benchmem:
# ns per frame for MarshalFrame, AppendFrame, UnmarshalFrame and Decode.
# MarshalFrame (its frame used where it is made), AppendFrame (into a
# reused buffer) and UnmarshalFrame must not allocate; the run fails if
# one does. Decode allocates the message it returns.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
build=${BUILD_DIR:-$root/build/bench-go}
for tool in go cmake; do
  command -v "$tool" >/dev/null || { echo "run.sh: $tool is missing (make deps installs it)" >&2; exit 1; }
done

tavrel=${TAVREL:-}
if [ -z "$tavrel" ]; then
  cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
  cmake --build "$build" -j2 --target tavrel >/dev/null
  tavrel=$build/bin/tavrel
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
printf 'module gocodecbench\n\ngo 1.19\n' >"$work/go.mod"
"$tavrel" go -o "$work/codec.go" \
  "$root/examples/network/common.tavrel" "$root/examples/network/drive.tavrel" "$root/examples/network/power.tavrel"
cp "$root/bench/gocodec/codec_bench_test.go" "$work/"

out=$(cd "$work" && GOFLAGS=-mod=mod GOPROXY=off go test -run '^$' -bench . -benchmem)
printf '%s\n' "$out"
status=0
for name in MarshalFrame AppendFrame UnmarshalFrame; do
  line=$(printf '%s\n' "$out" | grep "^Benchmark$name-" || true)
  if [ -z "$line" ] || ! printf '%s\n' "$line" | grep -q ' 0 allocs/op'; then
    echo "run.sh: $name allocates (or did not run): ${line:-no result}" >&2
    status=1
  fi
done
exit $status
