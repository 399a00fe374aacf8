#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for a bounded time
# from its checked-in corpus (CI runs this after the tests).
#
#   bash fuzz/run.sh                 every target, about 60 s each
#   FUZZ_SECONDS=3600 bash fuzz/run.sh flags_fuzz
#
# New inputs the fuzzer finds go to a scratch directory, not into the
# checked-in corpus; FUZZ_KEEP=DIR keeps them in DIR/<target>/ (merge the
# interesting ones into fuzz/corpus/<target>/ with -merge=1). A crash,
# a sanitizer report or a broken invariant stops the run with status 1;
# the input is saved as crash-*, leak-* or timeout-* under FUZZ_ARTIFACTS
# (default: build/fuzz/artifacts/<target>/).
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${BUILD_DIR:-$root/build/fuzz}
seconds=${FUZZ_SECONDS:-60}
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(tavrel_fuzz flags_fuzz decode_fuzz check_fuzz dbc_fuzz doc_fuzz json_fuzz)

for tool in clang clang++ cmake; do
  command -v "$tool" >/dev/null || { echo "fuzz/run.sh: $tool is missing (make deps installs it)" >&2; exit 1; }
done

echo "fuzz: building ${targets[*]} in $build"
cmake -S "$root" -B "$build" -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTAVREL_FUZZ=ON -DBUILD_TESTING=OFF -DTAVREL_INSTALL=OFF >/dev/null
cmake --build "$build" -j2 --target "${targets[@]}" >"$build/fuzz-build.log" 2>&1 ||
  { cat "$build/fuzz-build.log"; exit 1; }

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
status=0
for target in "${targets[@]}"; do
  seeds=$root/fuzz/corpus/$target
  [ -d "$seeds" ] || { echo "fuzz: no corpus $seeds" >&2; exit 1; }
  found=${FUZZ_KEEP:+$FUZZ_KEEP/$target}
  found=${found:-$scratch/$target}
  artifacts=${FUZZ_ARTIFACTS:-$build/artifacts}/$target
  dict=$root/fuzz/$target.dict
  [ -f "$dict" ] || dict=$root/fuzz/command_fuzz.dict  # the subcommands share theirs
  mkdir -p "$found" "$artifacts"
  echo "fuzz: $target for ${seconds} s"
  # The first corpus directory receives new inputs; the seeds stay as they are.
  if ! "$build/fuzz/$target" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2048 \
      -dict="$dict" -artifact_prefix="$artifacts/" -print_final_stats=1 \
      "$found" "$seeds" >"$scratch/$target.log" 2>&1; then
    tail -n 60 "$scratch/$target.log"
    echo "fuzz: $target FAILED; the input is in $artifacts/" >&2
    status=1
    continue
  fi
  grep -E '^stat::number_of_executed_units|^stat::peak_rss_mb' "$scratch/$target.log" | tr '\n' ' '
  echo
done
exit "$status"
