#!/usr/bin/env bash
# Runs the fuzz targets of the fuzz preset (build/fuzz) for a while each, from the
# seeds the build wrote out, a few at a time.
#   fuzz/run-fuzz.sh [-t seconds] [-j targets-at-a-time] [target...]
# New inputs go to build/fuzz/corpus/<target>/ (kept between runs), crashes to
# build/fuzz/crashes/, logs to build/fuzz/logs/. Exits 1 when a target failed.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$root/build/fuzz"
seconds=120
parallel=6
while getopts "t:j:" opt; do
  case "$opt" in
    t) seconds="$OPTARG" ;;
    j) parallel="$OPTARG" ;;
    *) echo "usage: $0 [-t seconds] [-j parallel] [target...]" >&2; exit 2 ;;
  esac
done
shift $((OPTIND - 1))

if [ "$#" -gt 0 ]; then
  targets=("$@")
else
  mapfile -t targets < <(find "$build/fuzz" -maxdepth 1 -type f -name 'fuzz_*' -perm -u+x -printf '%f\n' | sort)
fi
[ "${#targets[@]}" -gt 0 ] || { echo "no fuzz targets in $build/fuzz: build the fuzz preset first" >&2; exit 2; }
mkdir -p "$build/corpus" "$build/crashes" "$build/logs"

run_one() {
  local t="$1" seconds="$2" build="$3"
  mkdir -p "$build/corpus/$t"
  if "$build/fuzz/$t" -max_total_time="$seconds" -timeout=30 -rss_limit_mb=4096 -print_final_stats=1 \
       -artifact_prefix="$build/crashes/$t-" "$build/corpus/$t" "$build/seeds/$t" </dev/null \
       >"$build/logs/$t.log" 2>&1; then
    echo "$t ok"
  else
    echo "$t FAILED (see $build/logs/$t.log)"
  fi
}
export -f run_one
printf '%s\n' "${targets[@]}" | xargs -P "$parallel" -I{} bash -c 'run_one "$@"' _ {} "$seconds" "$build" |
  tee "$build/logs/summary.txt"

# Executions and time per target, from libFuzzer's final statistics.
for t in "${targets[@]}"; do
  log="$build/logs/$t.log"
  runs="$(grep -a 'stat::number_of_executed_units' "$log" | awk '{print $2}' | tail -1)"
  secs="$(grep -a '^Done ' "$log" | sed -E 's/.* in ([0-9]+) second.*/\1/' | tail -1)"
  printf '%-24s %10s runs %6s s\n' "$t" "${runs:-?}" "${secs:-?}"
done | tee -a "$build/logs/summary.txt"
! grep -q FAILED "$build/logs/summary.txt"
