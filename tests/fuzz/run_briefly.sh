#!/usr/bin/env bash
# Each fuzz target for a short while, its seeds the generated data files.
# Usage: run_briefly.sh BUILD_DIR [SECONDS_EACH]; fails on the first finding.
set -euo pipefail
build=$1
seconds=${2:-25}
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
data=$build/data

# target: seed files (and the longest input worth trying, where it matters)
targets=(
  "pcx_fuzz|$data/pu3.pcx $data/cool2.pcx $data/members.pcx $source_dir/tests/fixtures/imagemagick.pcx|70000"
  "font_fuzz|$data/Fontit.DAT|"
  "small_picture_fuzz|$data/DIXXO.DAT|"
  "presents_fuzz|$data/presents.dat|"
  "palette_fuzz|$data/C00lpal.dat|"
  "module_fuzz|$data/DEMO.S3M $data/THE_END.S3M|65536"
)
for entry in "${targets[@]}"; do
  IFS='|' read -r target seeds max_len <<<"$entry"
  corpus=$(mktemp -d)
  # shellcheck disable=SC2086
  cp $seeds "$corpus/"
  echo "== fuzzing with $target for ${seconds} s"
  status=0
  "$build/tests/$target" -max_total_time="$seconds" ${max_len:+-max_len=$max_len} -print_final_stats=1 \
    -artifact_prefix="$build/$target-" "$corpus" >"$corpus.log" 2>&1 || status=$?
  grep -E "^stat::number_of_executed_units|ERROR|SUMMARY|artifact" "$corpus.log" || true
  [ "$status" = 0 ] || tail -n 40 "$corpus.log"
  rm -rf "$corpus" "$corpus.log"
  [ "$status" = 0 ] || { echo "$target found a fault (status $status)"; exit 1; }
done
