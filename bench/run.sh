#!/usr/bin/env bash
# Whole-run benchmark of tavrelgen against the I/O floor of the machine.
#
#   bash bench/run.sh            (or: make bench-run)
#
# Builds the tool and two helpers (Release, in build/bench-run), generates
# workloads of 1,000, 10,000 and 100,000 messages in two shapes
# (bench/workload.cpp: "grouped", all structs and enums first, and
# "interleaved", each defined just before its first use), and times with
# hyperfine, for each shape and size:
#   run        tavrelgen -receive LIST -cout F.c -hout F.h -goout F.go defs.tavrel
#   floor      one process that reads the input and writes files of the
#              sizes of the run's three outputs from memory in 64 KiB blocks
#              (bench/floor.cpp -memory): the least a generator must hand
#              to the kernel, what the targets are measured against
#   copy floor one process that reads the input and copies the run's three
#              outputs from files (bench/floor.cpp)
#   front end  the same run on the same text with a syntax error at its very
#              end: the whole text is lexed, parsed and checked, nothing is
#              generated
#   check      tavrel check -receive LIST defs.tavrel: the same reading,
#              parse and checks, then its own warnings over the schema
#   compat     tavrel compat -old defs.tavrel new.tavrel, new.tavrel with the
#              first field of every hundredth message renamed (10,000
#              messages and more)
# plus process start (`true`) and a run on examples/example.tavrel; then
# tavrel decode on a bus log (bench/decode.sh, DECODE_FRAMES frames) and
# tavrel lsp's answer to an edit (bench/lsp_bench.cpp, when Google
# Benchmark is there). Times are medians (a VM's runs spread widely),
# with the standard deviation beside the whole run's. Peak
# memory is /usr/bin/time's maximum resident set. Every timed command is
# first run once and checked (exit status, complete outputs, the expected
# error line), so a failing run is never timed.
#
# Outputs go to a tmpfs (/dev/shm) when it has room: the tool and the floor
# then both write to memory, and the ratio measures the tool rather than
# the disk's writeback (ext4 flushes a file rewritten after truncation when
# it is closed). Set BENCH_DIR to use another place, SIZES to time other
# sizes (the targets need 10000 and 100000), SHAPES to time one shape.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${BUILD_DIR:-$root/build/bench-run}
sizes=${SIZES:-"1000 10000 100000"}
shapes=${SHAPES:-"grouped interleaved"}

for tool in hyperfine cmake; do
  command -v "$tool" >/dev/null || { echo "run.sh: $tool is missing (make deps installs it)" >&2; exit 1; }
done
[ -x /usr/bin/time ] || { echo "run.sh: /usr/bin/time is missing (Debian package time)" >&2; exit 1; }

say() { printf '%s\n' "$*" >&2; }

say "building in $build"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DTAVREL_BENCH=ON >/dev/null
cmake --build "$build" -j2 --target tavrelgen tavrel tavrel_workload tavrel_floor >/dev/null
tool=$build/bin/tavrelgen
checker=$build/bin/tavrel
workload=$build/bench/tavrel_workload
floor=$build/bench/tavrel_floor

# About 2 GB at 100,000 messages: the outputs twice, the inputs, the notes.
if [ -z "${BENCH_DIR:-}" ]; then
  if [ -d /dev/shm ] && [ -w /dev/shm ] && [ "$(df -Pk /dev/shm | awk 'NR==2 {print $4}')" -gt 2500000 ]; then
    BENCH_DIR=/dev/shm
  else
    BENCH_DIR=$build
    say "no tmpfs with room at /dev/shm: writing under $build (disk writeback is then part of the times)"
  fi
fi
work=$(mktemp -d "$BENCH_DIR/tavrel-bench.XXXXXX")
trap 'rm -rf "$work"' EXIT
where=$(df -P "$work" | awk 'NR==2 {print $6}')
fstype=$(stat -f -c %T "$work")

fail() { say "run.sh: $*"; exit 1; }

# hyperfine on a command line (no shell between): sets MEAN, SD, MEDIAN
# and CPU (user plus system), in seconds.
timeit() {
  local runs=$1 warmup=$2
  shift 2
  local cmd csv
  cmd=$(printf '%q ' "$@")
  csv=$work/timing.csv
  hyperfine -N --style none --runs "$runs" --warmup "$warmup" --export-csv "$csv" -i -n timed "$cmd" >/dev/null 2>&1 ||
    fail "hyperfine failed on: ${cmd:0:200}"
  read -r MEAN SD MEDIAN CPU < <(awk -F, 'NR==2 {print $2, $3, $4, $5 + $6}' "$csv")
  [ -n "$MEAN" ] || fail "no timing from hyperfine for: ${cmd:0:200}"
}

# Runs a command once: sets PEAK (maximum resident set, KiB) and STATUS;
# its standard output lands in $work/stdout.
peak() {
  STATUS=0
  /usr/bin/time -f %M -o "$work/mem" "$@" >"$work/stdout" 2>"$work/stderr" || STATUS=$?
  PEAK=$(tail -n 1 "$work/mem")
}

count() { grep -c -- "$1" "$2" || true; }

say "process start and the shipped example"
# Medians: a millisecond-long command is easily doubled by a load spike.
timeit 500 20 true
t_true=$MEDIAN
mkdir -p "$work/example"
ex=(-receive Command -cout "$work/example/e.c" -hout "$work/example/e.h" -goout "$work/example/e.go"
    "$root/examples/example.tavrel")
"$tool" "${ex[@]}" >/dev/null || fail "the run on the example failed"
[ -s "$work/example/e.c" ] && [ -s "$work/example/e.h" ] && [ -s "$work/example/e.go" ] ||
  fail "the run on the example left an empty output"
timeit 500 20 "$tool" "${ex[@]}"
t_example=$MEDIAN

results=$work/results
: >"$results"
for shape in $shapes; do
for n in $sizes; do
  dir=$work/$shape-$n
  mkdir -p "$dir/floor"
  "$workload" "$n" "$dir" "$shape"
  receive=$(<"$dir/receive.txt")
  run=("$tool" -receive "$receive" -cout "$dir/out.c" -hout "$dir/out.h" -goout "$dir/out.go" "$dir/defs.tavrel")
  frontend=("$tool" -receive "$receive" -cout "$dir/fe.c" -hout "$dir/fe.h" -goout "$dir/fe.go"
            "$dir/frontend.tavrel")
  copy=("$floor" "$dir/defs.tavrel" "$dir/out.c" "$dir/floor/out.c" "$dir/out.h" "$dir/floor/out.h"
        "$dir/out.go" "$dir/floor/out.go")
  check=("$checker" check -receive "$receive" "$dir/defs.tavrel")

  say "$shape, $n messages: checked run"
  peak "${run[@]}"
  mem_run=$PEAK
  [ "$STATUS" = 0 ] || fail "$shape, $n: the run ended with status $STATUS: $(head -c 300 "$work/stdout")"
  grep -q '^tavrelgen: ' "$work/stdout" && fail "$shape, $n: the run printed an error line"
  notes=$(stat -c %s "$work/stdout")
  [ "$(count '^uint32_t marshal_message_' "$dir/out.c")" = "$n" ] || fail "$shape, $n: out.c lacks marshal functions"
  [ "$(count '^#define messageID_' "$dir/out.h")" = "$n" ] || fail "$shape, $n: out.h lacks message identifiers"
  [ "$(count ') Marshal(w io.Writer) {$' "$dir/out.go")" = "$n" ] || fail "$shape, $n: out.go lacks Marshal methods"

  say "$shape, $n messages: checked front-end run"
  peak "${frontend[@]}"
  mem_fe=$PEAK
  [ "$STATUS" = 1 ] || fail "$shape, $n: the front-end run ended with status $STATUS"
  lastline=$(($(wc -l <"$dir/defs.tavrel") + 1))
  [ "$(wc -l <"$work/stdout")" = 1 ] && grep -q "^tavrelgen: $lastline:1: error: " "$work/stdout" ||
    fail "$shape, $n: the front-end run did not fail on its last line: $(head -c 300 "$work/stdout")"

  say "$shape, $n messages: checked tavrel check"
  peak "${check[@]}"
  [ "$STATUS" = 0 ] || fail "$shape, $n: tavrel check ended with status $STATUS: $(head -c 300 "$work/stderr")"

  "${copy[@]}" || fail "$shape, $n: the floor program failed"
  memfloor=("$floor" -memory "$dir/defs.tavrel" "$dir/floor/m.c" "$(stat -c %s "$dir/out.c")"
            "$dir/floor/m.h" "$(stat -c %s "$dir/out.h")" "$dir/floor/m.go" "$(stat -c %s "$dir/out.go")")
  "${memfloor[@]}" || fail "$shape, $n: the floor program failed writing from memory"

  case $n in
    1000) runs=20 warm=3 ;;
    10000) runs=15 warm=2 ;;
    *) runs=11 warm=1 ;;
  esac
  say "$shape, $n messages: timing the run, the floors, the front end and tavrel check"
  timeit "$runs" "$warm" "${run[@]}"
  t_run=$MEDIAN sd_run=$SD cpu_run=$CPU
  timeit "$runs" "$warm" "${memfloor[@]}"
  t_floor=$MEDIAN sd_floor=$SD cpu_floor=$CPU
  timeit "$runs" "$warm" "${copy[@]}"
  t_copy=$MEDIAN
  timeit "$runs" "$warm" "${frontend[@]}"
  t_fe=$MEDIAN sd_fe=$SD
  timeit "$runs" "$warm" "${check[@]}"
  t_check=$MEDIAN

  # tavrel compat of the definitions against themselves with the first
  # field of every hundredth message renamed: both versions loaded as check
  # loads one, compared message by message, a warning a hundred messages.
  if [ "$n" -ge 10000 ]; then
    awk '/^message / { n++; first = 1; print; next }
         first && n % 100 == 0 { sub(/^  /, "  renamed_") }
         { first = 0; print }' "$dir/defs.tavrel" >"$dir/new.tavrel"
    compat=("$checker" compat -old "$dir/defs.tavrel" "$dir/new.tavrel")
    peak "${compat[@]}"
    [ "$STATUS" = 0 ] || fail "$shape, $n: tavrel compat ended with status $STATUS: $(head -c 300 "$work/stderr")"
    [ "$(count 'warning: ' "$work/stderr")" = "$((n / 100))" ] ||
      fail "$shape, $n: tavrel compat did not warn once for each renamed field: $(head -c 300 "$work/stderr")"
    timeit "$runs" "$warm" "${compat[@]}"
    echo "$shape $n $MEDIAN $t_check $PEAK $(stat -c %s "$dir/defs.tavrel")" >>"$work/compat"
  fi

  in_bytes=$(stat -c %s "$dir/defs.tavrel")
  out_bytes=$(($(stat -c %s "$dir/out.c") + $(stat -c %s "$dir/out.h") + $(stat -c %s "$dir/out.go")))
  echo "$n $in_bytes $out_bytes $notes $t_run $sd_run $t_floor $sd_floor $t_fe $sd_fe $mem_run $mem_fe $cpu_run $cpu_floor $t_check $shape $t_copy" >>"$results"
  rm -rf "$dir"
done
done

cpu=$(awk -F': *' '/^model name/ {print $2; exit}' /proc/cpuinfo)
load=$(cut -d' ' -f1-3 /proc/loadavg)

awk -v t_true="$t_true" -v t_example="$t_example" -v cpu="$cpu" -v cores="$(nproc)" -v load="$load" \
    -v fs="$fstype" -v where="$where" '
function ms(s) { return sprintf("%.1f", s * 1000) }
function mb(b) { return sprintf("%.1f", b / 1e6) }
function mark(ok) { return ok ? "met" : "NOT MET" }
{
  n[NR] = $1; inb[NR] = $2; outb[NR] = $3; notes[NR] = $4
  run[NR] = $5; sdrun[NR] = $6; fl[NR] = $7; sdfl[NR] = $8; fe[NR] = $9; sdfe[NR] = $10
  mem[NR] = $11; memfe[NR] = $12; cpur[NR] = $13; cpufl[NR] = $14; check[NR] = $15; shape[NR] = $16
  copyfl[NR] = $17; at[$16, $1] = NR
  if (!($16 in seen)) { seen[$16] = 1; shapes[++nshapes] = $16 }
}
END {
  printf "tavrelgen whole-run benchmark\n"
  printf "machine: %s, %d cores; load average %s at the end; outputs on %s (%s)\n\n", cpu, cores, load, fs, where
  printf "%-11s %8s %6s %6s %5s %11s %8s %6s %7s %6s %7s %6s %8s %7s %8s %8s %6s %8s\n", "shape", "messages",
         "in MB", "out MB", "notes", "run ms", "floor ms", "ratio", "copy ms", "copy r", "cpu ms", "cpu r",
         "front ms", "FE MB/s", "peak MiB", "limit", "FE MiB", "check ms"
  for (i = 1; i <= NR; i++) {
    limit[i] = 64 + 4 * inb[i] / 1048576
    printf "%-11s %8d %6s %6s %5s %11s %8s %5.1fx %7s %5.1fx %7s %5.1fx %8s %7.1f %8.1f %8.1f %6.1f %8s\n",
           shape[i], n[i], mb(inb[i]), mb(outb[i]), mb(notes[i]),
           ms(run[i]) "±" sprintf("%.0f", sdrun[i] * 1000), ms(fl[i]), run[i] / fl[i], ms(copyfl[i]),
           run[i] / copyfl[i], ms(cpur[i]), cpur[i] / cpufl[i], ms(fe[i]), inb[i] / 1e6 / fe[i], mem[i] / 1024,
           limit[i], memfe[i] / 1024, ms(check[i])
  }
  printf "\nprocess start (true): %s ms; run on examples/example.tavrel: %s ms (medians)\n\n", ms(t_true),
         ms(t_example)
  printf "%-56s %14s %12s  %s\n", "target", "measured", "goal", "status"
  for (s = 1; s <= nshapes; s++) {
    sh = shapes[s]
    for (k = 10000; k <= 100000; k *= 10) {
      if (!((sh, k) in at)) continue
      i = at[sh, k]
      printf "%-56s %13.1fx %12s  %s\n", sprintf("%s: whole run / floor at %d messages", sh, k), run[i] / fl[i],
             "<= 3x", mark(run[i] / fl[i] <= 3)
    }
    for (k = 10000; k <= 100000; k *= 10) {
      if (!((sh, k) in at)) continue
      i = at[sh, k]
      r = inb[i] / 1e6 / fe[i]
      printf "%-56s %9.1f MB/s %12s  %s\n", sprintf("%s: front end at %d messages", sh, k), r, ">= 100 MB/s",
             mark(r >= 100)
    }
    if ((sh, 100000) in at) {
      i = at[sh, 100000]
      printf "%-56s %10.1f MiB %8.1f MiB  %s\n", sh ": peak memory at 100000 messages", mem[i] / 1024, limit[i],
             mark(mem[i] / 1024 <= limit[i])
      printf "%-56s %13.2fx %12s  %s\n", sh ": tavrel check / front end at 100000 messages", check[i] / fe[i],
             "<= 1.5x", mark(check[i] / fe[i] <= 1.5)
    }
    if (((sh, 100000) in at) && ((sh, 10000) in at)) {
      r = run[at[sh, 100000]] / run[at[sh, 10000]]
      printf "%-56s %14.2f %12s  %s\n", sh ": t(100000) / t(10000)", r, "<= 11", mark(r <= 11)
    }
  }
  r = t_example / t_true
  printf "%-56s %13.1fx %12s  %s\n", "example run / process start", r, "<= 2x", mark(r <= 2)
  printf "\ntimes: medians of 20 (1,000 messages), 15 (10,000) and 11 (100,000) runs after warm-up runs;\n"
  printf "run ms: the median and the standard deviation (the spread of the runs).\n"
  printf "floor: one process that reads the input and writes files of the outputs'\'' sizes from memory\n"
  printf "in 64 KiB blocks; ratio: run / floor (wall). copy: the floor that copies the outputs from\n"
  printf "files instead (reading them back included); copy r: the run over it.\n"
  printf "cpu ms: user + system time of the run (both its threads); cpu r: that over the floor'\''s\n"
  printf "user + system time (less sensitive to load).\n"
  printf "FE: the front end alone (a syntax error at the very end of the same text), MB/s of input\n"
  printf "over the whole process; FE MiB: its maximum resident set. peak: the run'\''s maximum resident\n"
  printf "set; limit: 64 MiB + 4 x input. in/out MB: the definitions, the three outputs together.\n"
  printf "notes: MB the Go generator prints on standard output (to /dev/null while timed).\n"
  printf "check: tavrel check over the same definitions and receive list (it also builds the schema root,\n"
  printf "which the front-end run, failing at the end, does not).\n"
}' "$results"

# The other commands: tavrel compat on the same workloads (above), tavrel
# decode on a bus log of the example network (bench/decode.sh), and
# tavrel lsp's answer to an edit (bench/lsp_bench.cpp, where Google
# Benchmark and the language server are built).
if [ -s "$work/compat" ]; then
  printf '\ntavrel compat -old defs.tavrel new.tavrel (the first field of every hundredth message renamed)\n'
  printf '%-11s %8s %10s %12s %14s %9s\n' shape messages "compat ms" "2 checks ms" "compat/checks" "peak MiB"
  awk '{ printf "%-11s %8d %10.1f %12.1f %13.2fx %9.1f\n", $1, $2, $3 * 1000, 2 * $4 * 1000, $3 / (2 * $4), $5 / 1024 }' \
    "$work/compat"
fi
say "tavrel decode on a bus log (bench/decode.sh)"
frames=${DECODE_FRAMES:-1000000}
if FRAMES=$frames RUNS=11 CSV=$work/decode.csv BUILD_DIR=$build BENCH_DIR=$BENCH_DIR \
     bash "$root/bench/decode.sh" >"$work/decode.out" 2>&1; then
  awk -F, -v frames="$frames" -v size="$(sed -n 's/^log: [0-9]* frames, //p' "$work/decode.out")" '
    $1 == "decode" { t = $4 } $1 == "cat" { c = $4 }
    END {
      printf "\ntavrel decode -format json -log LOG: %d frames of the example network (%s) in %.1f ms,\n", frames, size, t * 1000
      printf "%.2f million frames a second; cat of the log: %.1f ms (medians of 11 runs; bench/decode.sh)\n", frames / t / 1e6, c * 1000
    }' "$work/decode.csv"
else
  say "run.sh: bench/decode.sh failed: $(tail -n 3 "$work/decode.out")"
fi
if cmake --build "$build" -j2 --target tavrel_bench >/dev/null 2>&1 && [ -x "$build/bench/tavrel_bench" ]; then
  say "tavrel lsp's answer to an edit (bench/lsp_bench.cpp)"
  "$build/bench/tavrel_bench" --benchmark_filter='Lsp|BM_CheckManyMessages/10000$' --benchmark_repetitions=5 \
    --benchmark_report_aggregates_only=true --benchmark_format=csv >"$work/lsp.csv" 2>/dev/null ||
    say "run.sh: tavrel_bench failed"
  # Google Benchmark's CSV: name,iterations,real_time,cpu_time,time_unit,...
  awk -F, '
    function ms(t, unit) { return unit == "ns" ? t / 1e6 : unit == "us" ? t / 1e3 : unit == "s" ? t * 1e3 : t }
    { gsub(/"/, "") }
    $1 == "BM_LspChangeExampleNetwork_median" { net = ms($3, $5) }
    $1 == "BM_LspChangeManyMessages/10000_median" { many = ms($3, $5) }
    $1 == "BM_CheckManyMessages/10000_median" { check = ms($3, $5) }
    END {
      printf "\ntavrel lsp, from an edit of the whole file to its diagnostics sent (medians of 5; bench/lsp_bench.cpp):\n"
      printf "the example network %.2f ms; 10,000 messages %.1f ms (tavrel check'"'"'s work on them, in the same\n", net, many
      printf "process, without starting one or reading a file: %.1f ms)\n", check
    }' "$work/lsp.csv"
else
  printf '\ntavrel lsp: not measured (needs Google Benchmark and nlohmann/json: make deps)\n'
fi
