#!/usr/bin/env bash
# Builds the libFuzzer targets (clang, -DTL_FUZZ=ON, in build-fuzz) and runs them.
#   scripts/fuzz.sh SECONDS [TARGET...]   each target for SECONDS, FUZZ_JOBS (6) side by side;
#                                         what they find new is kept in build-fuzz/fuzz/work/
#   scripts/fuzz.sh --runs [TARGET...]    each target for its fixed count from the tree's seeds
#                                         (what ./test.sh runs)
# A crash leaves its input in build-fuzz/fuzz/crashes/<target>/ and the log beside it; the
# script then exits non-zero. The closing table gives the executions of every target.
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$PWD

if [ $# -lt 1 ]; then
  sed -n '2,8p' "$0" >&2
  exit 2
fi
MODE=$1
shift
if [ "$MODE" != "--runs" ] && ! [[ "$MODE" =~ ^[0-9]+$ ]]; then
  echo "fuzz.sh: SECONDS or --runs, not '$MODE'" >&2
  exit 2
fi

BUILD=${FUZZ_BUILD_DIR:-$ROOT/build-fuzz}
JOBS=${JOBS:-$(nproc)}
FUZZ_JOBS=${FUZZ_JOBS:-6}
cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTL_FUZZ=ON -DTL_WERROR=ON \
  -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14 >/dev/null
cmake --build "$BUILD" -j "$JOBS" --target tl_fuzzers

OUT=$BUILD/fuzz
mkdir -p "$OUT/logs" "$OUT/crashes" "$OUT/work" "$OUT/tmp"
export TL_TEST_TMP=$OUT/tmp
# Leaks are left to the sanitized tests; a fuzz run looks for crashes, overruns and undefined steps.
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0:abort_on_error=1:symbolize=1:suppressions=$ROOT/fuzz/asan.supp}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}

# A row per target, or per shard (name.K) of a target whose fixed count is split; a target named
# on the command line takes all its shards. A timed search runs a target once, not per shard.
declare -a NAMES=() BINS=() SEEDS=() RUNS=() RANDS=()
while IFS=$'\t' read -r name bin seeds runs rand; do
  if [ $# -gt 0 ] && ! printf '%s\n' "$@" | grep -qx -e "$name" -e "${name%.*}"; then
    continue
  fi
  if [ "$MODE" != "--runs" ] && [ "${rand:-1}" != 1 ]; then
    continue
  fi
  [ "$MODE" = "--runs" ] || name=${name%.[0-9]*}
  NAMES+=("$name"); BINS+=("$bin"); SEEDS+=("$seeds"); RUNS+=("$runs"); RANDS+=("${rand:-1}")
done <"$OUT/targets.tsv"
if [ ${#NAMES[@]} -eq 0 ]; then
  echo "fuzz.sh: no such target: $*" >&2
  exit 2
fi

# One target: its own log; the found inputs go to a folder of the build, never to the seeds.
run_one() {
  local i=$1 name=${NAMES[$1]}
  local log=$OUT/logs/$name.log crashes=$OUT/crashes/$name work
  rm -rf "$crashes"
  mkdir -p "$crashes"
  if [ "$MODE" = "--runs" ]; then
    work=$OUT/runs/$name
    rm -rf "$work"
    mkdir -p "$work"
    "${BINS[$i]}" -runs="${RUNS[$i]}" -seed="${RANDS[$i]}" -timeout=60 -rss_limit_mb=2048 -print_final_stats=1 \
      -artifact_prefix="$crashes/" "$work" "${SEEDS[$i]}" >"$log" 2>&1
  else
    # A worker process at a time, so that a crash is kept and the search goes on past it.
    work=$OUT/work/$name
    mkdir -p "$work"
    "${BINS[$i]}" -max_total_time="$MODE" -fork=1 -ignore_crashes=1 -ignore_timeouts=1 \
      -ignore_ooms=1 -timeout=60 -rss_limit_mb=2048 -artifact_prefix="$crashes/" \
      "$work" "${SEEDS[$i]}" >"$log" 2>&1
  fi
}

# At most FUZZ_JOBS at once; each leaves its exit status beside its log.
running=0
for i in "${!NAMES[@]}"; do
  rm -f "$OUT/logs/${NAMES[$i]}.rc"
  ( rc=0; run_one "$i" || rc=$?; echo "$rc" >"$OUT/logs/${NAMES[$i]}.rc" ) &
  running=$((running + 1))
  if [ "$running" -ge "$FUZZ_JOBS" ]; then
    wait -n || true
    running=$((running - 1))
  fi
done
wait
declare -a STATUS=()
failed=0
for i in "${!NAMES[@]}"; do
  rc=$(cat "$OUT/logs/${NAMES[$i]}.rc" 2>/dev/null || true)
  if [ "$rc" = 0 ]; then
    STATUS[$i]=ok
  elif [ "$rc" = 77 ]; then
    # The target cannot be confined on this kernel and would not run free (its log says why).
    STATUS[$i]=skipped
  else
    STATUS[$i]=FAILED
    failed=1
  fi
done

printf '%-22s %12s %9s %8s %8s  %s\n' target executions exec/s seconds crashes result
for i in "${!NAMES[@]}"; do
  log=$OUT/logs/${NAMES[$i]}.log
  if [ "$MODE" = "--runs" ]; then
    execs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n1)
    secs=$(sed -n 's/^Done [0-9]* runs in \([0-9]*\) second.*/\1/p' "$log" | tail -n1)
  else
    # The fork mode's last status line: "#N: cov: ... time: Ss ...".
    execs=$(sed -n 's/^#\([0-9]*\): cov:.*/\1/p' "$log" | tail -n1)
    secs=$(sed -n 's/^#[0-9]*: cov:.* time: \([0-9]*\)s.*/\1/p' "$log" | tail -n1)
  fi
  speed=-
  if [ -n "${execs:-}" ] && [ -n "${secs:-}" ] && [ "$secs" -gt 0 ]; then
    speed=$((execs / secs))
  fi
  found=$(find "$OUT/crashes/${NAMES[$i]}" -type f ! -name "slow-unit-*" | wc -l)
  if [ "$found" -gt 0 ]; then
    STATUS[$i]=FAILED
    failed=1
  fi
  printf '%-22s %12s %9s %8s %8s  %s\n' "${NAMES[$i]}" "${execs:--}" "$speed" "${secs:--}" \
    "$found" "${STATUS[$i]}"
  if [ "${STATUS[$i]}" != ok ]; then
    echo "--- ${NAMES[$i]}: $log, inputs in $OUT/crashes/${NAMES[$i]}/" >&2
    grep -m1 -A12 -E "ERROR: |runtime error|==ERROR|deadly signal|timeout" "$log" >&2 || tail -n 20 "$log" >&2
  fi
done
exit "$failed"
