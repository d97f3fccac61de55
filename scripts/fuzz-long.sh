#!/usr/bin/env bash
# Long fuzz run: every native fuzz target (or the ones named) for SECONDS each
# (default 600), at most PARALLEL at a time (default 5), one core each, from its
# seeds into a fresh work corpus under build/native/fuzz-long/. Prints one row
# per target: executions, executions per second, findings (crash, leak,
# timeout and out-of-memory inputs, kept beside the work corpus).
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${SECONDS_EACH:-600}
parallel=${PARALLEL:-5}
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  mapfile -t targets < <(find build/native/fuzz -mindepth 2 -maxdepth 2 -type f -executable \
                           ! -name 'make-*' -printf '%f\n' | sort)
fi
out=build/native/fuzz-long
mkdir -p "$out"

run() {
  local name=$1 program
  program=$(find build/native/fuzz -mindepth 2 -maxdepth 2 -type f -name "$name")
  rm -rf "${out:?}/$name" && mkdir -p "$out/$name/corpus" "$out/$name/findings"
  timeout $((seconds + 120)) "$program" -max_total_time="$seconds" -print_final_stats=1 \
    -rss_limit_mb=2048 -timeout=10 -artifact_prefix="$out/$name/findings/" \
    "$out/$name/corpus" "fuzz/corpus/$name" >"$out/$name/log" 2>&1 || true
}

for name in "${targets[@]}"; do
  while [ "$(jobs -rp | wc -l)" -ge "$parallel" ]; do wait -n || true; done
  run "$name" &
done
wait

echo "| target | executions | executions per second | findings |"
echo "|---|---:|---:|---|"
for name in "${targets[@]}"; do
  log=$out/$name/log
  execs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
  rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log")
  findings=$(find "$out/$name/findings" -type f -printf '%f ' | sed 's/ $//')
  echo "| $name | ${execs:-?} | ${rate:-?} | ${findings:-none} |"
done
