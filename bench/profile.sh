#!/usr/bin/env bash
# Instructions per frame of the standard scenarios, headless, under callgrind.
#
# Each scenario in bench/scenarios/ is a folder: asset overlays (*.json, laid over
# bench/scenarios/common/), an input script (script.txt) and the frames to measure
# ("FROM TO" in frames). The game runs twice, to FROM and to TO frames, with the same seed;
# the difference of the two instruction counts divided by TO - FROM is the cost of one frame
# of that stretch, start-up excluded.
#
# Usage: bench/profile.sh [--bin PATH] [--keep DIR] [SCENARIO...]
#   --keep DIR  keep the callgrind outputs of the longer runs in DIR (for callgrind_annotate)
# Without valgrind it falls back to wall time per frame (noisy; for a rough look only).
set -euo pipefail
cd "$(dirname "$0")/.."
bin=./build/default/mergeline
keep=
scenarios=()
while [ $# -gt 0 ]; do
  case $1 in
    --bin) bin=$2; shift 2 ;;
    --keep) keep=$2; shift 2 ;;
    -h|--help) sed -n '2,13p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) scenarios+=("$1"); shift ;;
  esac
done
if [ ${#scenarios[@]} -eq 0 ]; then
  scenarios=(chain45_trace chain100_trace chain400_trace cascade start_screen)
fi
[ -x "$bin" ] || { echo "no game binary at $bin (build first)" >&2; exit 1; }
[ -n "$keep" ] && mkdir -p "$keep"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
have_valgrind=0
command -v valgrind >/dev/null && have_valgrind=1
[ $have_valgrind -eq 1 ] || echo "valgrind not found: wall time per frame instead of instructions"

# run SCENARIO FRAMES OUT: prints the instructions (or nanoseconds) of the whole run.
run() {
  local name=$1 frames=$2 out=$3 dir=bench/scenarios/$1
  rm -rf "$work/data" "$work/assets"
  mkdir -p "$work/data" "$work/assets"
  cp -r bench/scenarios/common/. "$work/assets/"
  for f in "$dir"/*.json; do [ -e "$f" ] && cp "$f" "$work/assets/"; done
  local args=(--headless --seed 1 --data-dir "$work/data" --assets "$work/assets"
              --frames "$frames" --script "$dir/script.txt")
  if [ $have_valgrind -eq 1 ]; then
    SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy valgrind --tool=callgrind \
      --callgrind-out-file="$out" "$bin" "${args[@]}" >/dev/null 2>&1
    awk '/^(summary|totals):/ { print $2; exit }' "$out"
  else
    local t0 t1
    t0=$(date +%s%N)
    SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$bin" "${args[@]}" >/dev/null 2>&1
    t1=$(date +%s%N)
    echo $((t1 - t0))
  fi
}

unit="instructions"
[ $have_valgrind -eq 1 ] || unit="ns"
printf '%-16s %8s %14s\n' scenario frames "$unit/frame"
for s in "${scenarios[@]}"; do
  [ -d "bench/scenarios/$s" ] || { echo "no scenario $s" >&2; exit 1; }
  read -r from to <"bench/scenarios/$s/frames"
  a=$(run "$s" "$from" "$work/$s.from.out")
  b=$(run "$s" "$to" "$work/$s.to.out")
  [ -n "$keep" ] && [ -e "$work/$s.to.out" ] && cp "$work/$s.to.out" "$keep/$s.callgrind.out"
  printf '%-16s %8s %14.0f\n' "$s" "$from-$to" "$(echo "($b - $a) / ($to - $from)" | bc -l)"
done
