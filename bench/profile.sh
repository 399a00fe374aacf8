#!/usr/bin/env bash
# Instruction profile of one whole run, by phase (see bench/PROFILE.md).
#
#   bash bench/profile.sh [N]        (N messages, default 10000)
#
# Builds the tool with the Release flags plus debug information in
# build/profile, writes the benchmark's workload for N messages, runs the
# tool once under callgrind (instruction counts repeat from run to run, even
# on a loaded machine) and prints the phases, the costliest functions and
# the allocation sites. The profile stays in build/profile/callgrind.N.out
# for callgrind_annotate or kcachegrind. Needs valgrind and python3.
set -euo pipefail

n=${1:-10000}
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${BUILD_DIR:-$root/build/profile}
command -v valgrind >/dev/null || { echo "profile.sh: valgrind is missing" >&2; exit 1; }

cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS="-g -fno-omit-frame-pointer" \
  -DBUILD_TESTING=OFF -DTAVREL_BENCH=ON >/dev/null
cmake --build "$build" -j2 --target tavrelgen tavrel_workload >/dev/null

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$build/bench/tavrel_workload" "$n" "$work"
out=$build/callgrind.$n.out
valgrind --tool=callgrind --callgrind-out-file="$out" "$build/bin/tavrelgen" \
  -receive "$(<"$work/receive.txt")" -cout "$work/out.c" -hout "$work/out.h" -goout "$work/out.go" \
  "$work/defs.tavrel" >/dev/null 2>"$work/valgrind.log" ||
  { tail -5 "$work/valgrind.log" >&2; exit 1; }
python3 "$root/bench/callgrind_phases.py" "$out"
