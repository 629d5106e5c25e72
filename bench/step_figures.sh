#!/usr/bin/env bash
# Step() and a frame's arithmetic with the native long double and with the
# software extended type, side by side: the two benchmark builds run in
# turns (three rounds each, on one core), so that both see the same state of
# the machine; each figure is the median over the rounds of each run's
# median processor time. The native Step() is measured against its goal,
# the software one against its own goal and against the native one as its
# floor.
#
#   bench/step_figures.sh [build-dir]
set -euo pipefail
build=${1:-build}
rounds=3
native_goal_ns=20
goal_ns=50
figures=$(mktemp)
trap 'rm -f "$figures"' EXIT
for ((round = 1; round <= rounds; ++round)); do
  for program in bench_step bench_step_soft; do
    taskset -c 0 "$build/bench/$program" --benchmark_color=false | tee /dev/stderr | grep '^figure ' >>"$figures"
  done
done 2>/dev/null
awk -v goal="$goal_ns" -v native_goal="$native_goal_ns" '
  { values[$3 " " $2] = values[$3 " " $2] " " $4; names[$3] = 1 }
  function median(list,    n, v, i, j, t) {
    n = split(list, v, " ")
    for (i = 1; i <= n; ++i) for (j = i + 1; j <= n; ++j) if (v[j] + 0 < v[i] + 0) { t = v[i]; v[i] = v[j]; v[j] = t }
    return n % 2 ? v[(n + 1) / 2] : (v[n / 2] + v[n / 2 + 1]) / 2
  }
  END {
    printf "%-22s %12s %12s %8s %12s\n", "figure (CPU medians)", "native", "software", "ratio", "goal"
    for (name in names) {
      native = median(values[name " native"]); soft = median(values[name " software"])
      line = sprintf("%-22s %9.1f ns %9.1f ns %6.2f x", name, native, soft, soft / native)
      if (name == "BM_Step")
        line = line sprintf(" %9.1f ns  %s (native goal %.0f ns: %s)", goal, soft <= goal ? "met" : "MISSED",
                            native_goal, native <= native_goal ? "met" : "MISSED")
      print line
    }
  }' "$figures"
