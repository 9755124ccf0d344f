#!/usr/bin/env bash
# Start-up time over N runs (default 10): process start to the first presented frame of the
# windowed game (under Xvfb when there is no display) and to the first stepped headless frame.
# Prints the minimum and the median of each, in milliseconds.
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-10}
bin=./build/default/mergeline
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT

collect() {  # mode, then the command
  local mode=$1
  shift
  local times=()
  for _ in $(seq "$runs"); do
    rm -f "$data/mergeline.log"
    "$@" --data-dir "$data" --frames 1 2>/dev/null >/dev/null || true
    t=$(grep -o "First frame $mode after [0-9.]*" "$data/mergeline.log" | awk '{print $5}' || true)
    [ -n "$t" ] && times+=("$t")
  done
  if [ ${#times[@]} -eq 0 ]; then
    echo "$mode: no run reported a first frame"
    return
  fi
  printf '%s\n' "${times[@]}" | sort -g | awk -v m="$mode" '
    { v[NR] = $1 }
    END { med = (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2;
          printf "%-9s runs %d  min %.1f ms  median %.1f ms\n", m, NR, v[1], med }'
}

if [ -n "${DISPLAY:-}" ]; then
  collect presented "$bin"
else
  collect presented xvfb-run -a "$bin"
fi
collect stepped "$bin" --headless
