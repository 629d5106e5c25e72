#!/usr/bin/env bash
# The lesson's figures: bench_lesson (a step followed, the panel's work per
# frame, the graph of a million steps, the history's memory), then
# quelvar-trace writing the graph and the impact table of a million steps
# as a user runs it, beside the same run without the graph (its floor) and
# the goals: the graph in 1 s, at most 200 KB, the process within 64 MB.
#
#   bench/lesson_figures.sh [build-dir]
set -euo pipefail
build=${1:-build}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
taskset -c 0 "$build/bench/bench_lesson" --benchmark_color=false

trace=(taskset -c 0 "$build/tools/quelvar-trace" --v1 6 --v2 -6 --m2 5 --steps 1000000 --impacts)
measure() {  # prints "<processor seconds> <peak KiB>" of the command
  /usr/bin/time -f '%U %S %M' -o "$out/time" "$@" >/dev/null
  awk '{ printf "%.2f %d\n", $1 + $2, $3 }' "$out/time"
}
read -r floor_s floor_kib < <(measure "${trace[@]}")
read -r plot_s plot_kib < <(measure "${trace[@]}" --plot "$out/graph.svg")
size=$(stat -c %s "$out/graph.svg")
awk -v fs="$floor_s" -v ps="$plot_s" -v pk="$plot_kib" -v size="$size" 'BEGIN {
  printf "\n%-44s %12s %24s\n", "quelvar-trace, 1,000,000 steps", "measured", "goal or floor"
  printf "%-44s %10.2f s %16.2f s floor (no graph)\n", "--impacts --plot, processor time", ps, fs
  printf "%-44s %10.2f s %16.2f s goal: %s\n", "  of which the graph", ps - fs, 1, (ps - fs <= 1 ? "met" : "MISSED")
  printf "%-44s %10.1f KB %15d KB goal: %s\n", "the graph file", size / 1e3, 200, (size <= 200e3 ? "met" : "MISSED")
  printf "%-44s %10.1f MB %15d MB goal: %s\n", "peak memory", pk / 1024, 64, (pk <= 64 * 1024 ? "met" : "MISSED")
}'
