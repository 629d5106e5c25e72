#!/usr/bin/env bash
# quelvar-trace --gif beside ImageMagick's conversion of the same run's PNGs
# (convert -delay 3 -loop 0 frame-*.png -layers Optimize), for the run
# v1 6, v2 -6, m1 1, m2 5, e 0.5, 333 steps: 334 frames. The two sizes, and
# the two times taken in turns on one core (three rounds; medians of
# processor time, wall-clock time beside it), each against its goal.
#
#   bench/gif_figures.sh [build-dir]
set -euo pipefail
# EPOCHREALTIME and `times` write the locale's decimal separator.
export LC_ALL=C
build=${1:-build}
rounds=3
size_goal=1.00   # quelvar-trace's file / ImageMagick's, at most
speed_goal=20    # ImageMagick's time / quelvar-trace's, at least
# Debian's ImageMagick, whatever else the PATH holds.
convert=/usr/bin/convert
run=(--v1 6 --v2 -6 --m1 1 --m2 5 --e 0.5 --steps 333)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$build/tools/quelvar-trace" "${run[@]}" --png-dir "$work/png" >/dev/null

# Sets `seconds` to the processor time (user and system) that this shell's
# finished children have taken so far. (`times` must run in this shell, not
# in a command substitution's.)
children_seconds() {
  times >"$work/times"
  seconds=$(awk 'NR == 2 {
                   for (i = 1; i <= 2; ++i) { split($i, t, /[ms]/); s += t[1] * 60 + t[2] }
                   printf "%.3f\n", s
                 }' "$work/times")
}

# Runs the command on one core; appends "NAME processor wall" to the figures.
measure() {
  local name=$1
  shift
  children_seconds
  local cpu=$seconds wall=$EPOCHREALTIME
  taskset -c 0 "$@" >/dev/null
  local end=$EPOCHREALTIME
  children_seconds
  awk -v name="$name" -v a="$cpu" -v b="$seconds" -v w="$wall" -v n="$end" \
      'BEGIN { printf "%s %.3f %.3f\n", name, b - a, n - w }' >>"$work/figures"
}

for ((round = 1; round <= rounds; ++round)); do
  measure quelvar-trace "$build/tools/quelvar-trace" "${run[@]}" --gif "$work/run.gif"
  measure imagemagick "$convert" -delay 3 -loop 0 "$work"/png/frame-*.png -layers Optimize "$work/im.gif"
done

awk -v ours="$(stat -c %s "$work/run.gif")" -v theirs="$(stat -c %s "$work/im.gif")" \
    -v size_goal="$size_goal" -v speed_goal="$speed_goal" '
  { cpu[$1] = cpu[$1] " " $2; wall[$1] = wall[$1] " " $3 }
  function median(list,    n, v, i, j, t) {
    n = split(list, v, " ")
    for (i = 1; i <= n; ++i) for (j = i + 1; j <= n; ++j) if (v[j] + 0 < v[i] + 0) { t = v[i]; v[i] = v[j]; v[j] = t }
    return n % 2 ? v[(n + 1) / 2] : (v[n / 2] + v[n / 2 + 1]) / 2
  }
  END {
    printf "%-30s %14s %14s %9s %10s\n", "figure (334 frames)", "quelvar-trace", "ImageMagick", "ratio", "goal"
    printf "%-30s %12.1f KB %11.1f KB %7.2f x %7s %.2f x  %s\n", "file size", ours / 1000, theirs / 1000,
           ours / theirs, "<=", size_goal, (ours / theirs <= size_goal ? "met" : "MISSED")
    c1 = median(cpu["quelvar-trace"]); c2 = median(cpu["imagemagick"])
    w1 = median(wall["quelvar-trace"]); w2 = median(wall["imagemagick"])
    printf "%-30s %12.3f s %12.3f s %7.1f x %7s %.0f x  %s\n", "processor time (median)", c1, c2,
           c2 / c1, ">=", speed_goal, (c2 / c1 >= speed_goal ? "met" : "MISSED")
    printf "%-30s %12.3f s %12.3f s %7.1f x\n", "wall-clock time (median)", w1, w2, w2 / w1
  }' "$work/figures"
