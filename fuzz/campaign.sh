#!/usr/bin/env bash
# Fuzzing campaigns, one target after another (fuzz/README.md):
#   bash fuzz/campaign.sh BUILD_FUZZ RUN_DIR WORK_DIR [TARGET ...]
# BUILD_FUZZ is a build with BRELLO_FUZZ=ON, RUN_DIR the run folder of an ordinary build (its
# generated data seeds the corpora), WORK_DIR where the corpora, findings and logs go. Each
# target runs for RUNS executions or SECONDS, whichever comes first (environment, defaults
# 10000000 and 1800); after a finding it goes on with the time left, at most 5 times. One line
# per target is added to WORK_DIR/summary.txt.
set -uo pipefail
build="$(realpath "$1")"
run="$(realpath "$2")"
work="$(realpath -m "$3")"
shift 3
repo="$(cd "$(dirname "$0")/.." && pwd)"
runs="${RUNS:-10000000}"
seconds="${SECONDS_PER_TARGET:-1800}"
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  # The quickest first.
  targets=(VersionAnswer Query Submission Recording MeshFile ImageHeader FontFile Dds LevelFile
           Settings Records ResumeFile TexturePack WavStream SampleVoice Png Jpeg)
fi

# Generated files that seed each target's corpus, besides the repository's inputs.
seeds() {
  case "$1" in
    MeshFile) ls "$run"/data/*.x ;;
    FontFile) ls "$run"/data/_font*/*.wid ;;
    ImageHeader) ls "$run"/data/cursor.png "$run"/data/*.dds "$run"/data/*.jpg ;;
    Dds) ls "$run"/data/*.dds ;;
    Png) find "$run"/data -maxdepth 1 -name '*.png' -size -20k ;;
    Jpeg) ls "$run"/data/*.jpg ;;
    LevelFile) ls "$run"/data/Levels.dat ;;
    TexturePack) find "$run"/data -maxdepth 1 -name '*.dat' -size -40k ! -name Levels.dat ;;
    WavStream | SampleVoice) find "$run"/sound -name '*.wav' -size -20k ;;
  esac
}

mkdir -p "$work/logs"
for target in "${targets[@]}"; do
  corpus="$work/$target"
  findings="$work/findings/$target"
  mkdir -p "$corpus" "$findings"
  cp -n "$repo/fuzz/corpus/${target}Fuzz/"* "$corpus/" 2>/dev/null
  for seed in $(seeds "$target"); do cp -n "$seed" "$corpus/"; done
  log="$work/logs/$target.log"
  : >"$log"
  executed=0
  start=$(date +%s)
  for attempt in 1 2 3 4 5 6; do
    left=$((seconds - ($(date +%s) - start)))
    [ "$left" -gt 0 ] && [ "$executed" -lt "$runs" ] || break
    "$build/fuzz/${target}Fuzz" "$corpus" -runs=$((runs - executed)) -max_total_time="$left" \
      -rss_limit_mb=2048 -timeout=25 -close_fd_mask=3 -print_final_stats=1 \
      -artifact_prefix="$findings/" >>"$log" 2>&1
    status=$?
    done_now=$(grep -o 'stat::number_of_executed_units: [0-9]*' "$log" | tail -1 | grep -o '[0-9]*$')
    executed=$((executed + ${done_now:-0}))
    [ "$status" -eq 0 ] && break
    [ "$attempt" -eq 6 ] || sed -i 's/stat::number_of_executed_units/stat::counted_units/' "$log"
  done
  found=$(find "$findings" -type f | wc -l)
  echo "$target executions=$executed seconds=$(($(date +%s) - start)) findings=$found" \
    >>"$work/summary.txt"
done
