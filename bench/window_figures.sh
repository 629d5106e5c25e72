#!/usr/bin/env bash
# Figures of the running program beside a bare Qt Widgets window that shows a
# picture the size of the view, both measured in this run on a virtual X server:
# start-up time and peak memory, processor time while animating, the timer's
# period, and memory over a long run of frames.
#
#   bench/window_figures.sh [BUILD_DIR]     (default: build)
#
# LAUNCHES (31) start-ups of each, STRETCHES (5) of SECONDS_ANIMATED (10) s of
# animation, and SOAK_FRAMES (100000) frames can be set in the environment.
set -euo pipefail
cd "$(dirname "$0")/.."
. tools/lib/display.sh
# A desktop has a D-Bus session, which Qt asks about accessibility; without
# one every such question falls back to trying to launch a bus. Measure in a
# session of our own when there is none.
if [ -z "${DBUS_SESSION_BUS_ADDRESS:-}" ] && command -v dbus-run-session >/dev/null; then
  exec dbus-run-session -- "$0" "$@"
fi
build=${1:-build}
probe=$(realpath "$build/bench/window_probe")
launches=${LAUNCHES:-31}
seconds=${SECONDS_ANIMATED:-10}
stretches=${STRETCHES:-5}
soak_frames=${SOAK_FRAMES:-100000}

display=$(free_display 230)
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp -noreset >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null || true' EXIT
wait_for_display "$display"
export DISPLAY=$display
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$(mktemp -d)}
unset QT_QPA_PLATFORM WAYLAND_DISPLAY

median() { sort -n | awk '{v[NR]=$1} END {print (NR % 2) ? v[(NR+1)/2] : (v[NR/2] + v[NR/2+1]) / 2}'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN {printf "%.2f", a / b}'; }

# Start-up: launches of the two take turns, and which of them goes first
# alternates; each exits at its first paint.
declare -A startup peak
for kind in quelvar bare; do startup[$kind]=""; peak[$kind]=""; done
for launch in $(seq "$launches"); do
  order="quelvar bare"
  if (( launch % 2 == 0 )); then order="bare quelvar"; fi
  for kind in $order; do
    out=$( { /usr/bin/time -f "peak_kib %M" "$probe" startup "$kind" "$(date +%s%N)"; } 2>&1 )
    startup[$kind]+="$(awk '/^first_frame_ms/ {print $2}' <<<"$out") "
    peak[$kind]+="$(awk '/^peak_kib/ {print $2}' <<<"$out") "
  done
done

# Processor time over steady stretches of animation. The two animate side by
# side over the same stretches, so that both see the machine in the same
# mood (on shared virtual machines its speed drifts from one minute to the
# next); each takes a few per cent of one core, too little to slow the
# other. Medians over several stretches.
"$probe" animate quelvar >/dev/null 2>&1 &
animated_quelvar=$!
"$probe" animate bare >/dev/null 2>&1 &
animated_bare=$!
sleep 2
# Time on a processor in nanoseconds, summed over the process's threads
# (clock ticks of /proc/PID/stat are 10 ms, too coarse for a few per cent).
cpu_ns() { cat /proc/"$1"/task/*/schedstat | awk '{sum += $1} END {printf "%.0f", sum}'; }
percent() { awk -v a="$1" -v b="$2" -v s="$seconds" 'BEGIN {printf "%.3f", 100 * (a - b) / 1e9 / s}'; }
cpu_samples_quelvar=""
cpu_samples_bare=""
for _ in $(seq "$stretches"); do
  before_quelvar=$(cpu_ns $animated_quelvar)
  before_bare=$(cpu_ns $animated_bare)
  sleep "$seconds"
  cpu_samples_quelvar+="$(percent "$(cpu_ns $animated_quelvar)" "$before_quelvar") "
  cpu_samples_bare+="$(percent "$(cpu_ns $animated_bare)" "$before_bare") "
done
kill $animated_quelvar $animated_bare
wait $animated_quelvar $animated_bare 2>/dev/null || true
cpu_quelvar=$(tr ' ' '\n' <<<"$cpu_samples_quelvar" | grep . | median)
cpu_bare=$(tr ' ' '\n' <<<"$cpu_samples_bare" | grep . | median)

ticks=$("$probe" ticks 2>/dev/null)
soak=$("$probe" soak "$soak_frames" 2>/dev/null)

sq=$(tr ' ' '\n' <<<"${startup[quelvar]}" | grep . | median)
sb=$(tr ' ' '\n' <<<"${startup[bare]}" | grep . | median)
pq=$(tr ' ' '\n' <<<"${peak[quelvar]}" | grep . | median)
pb=$(tr ' ' '\n' <<<"${peak[bare]}" | grep . | median)
period=$(awk '/^tick_period_ms/ {print $2}' <<<"$ticks")
mean=$(awk '/^tick_mean_ms/ {print $2}' <<<"$ticks")
p99=$(awk '/^tick_p99_ms/ {print $2}' <<<"$ticks")
growth=$(awk '/^soak_rss_growth_mib/ {print $2}' <<<"$soak")

printf '%-44s %12s %12s %8s %s\n' "figure (medians of $launches launches)" "Quelvar" "bare window" "ratio" "goal"
printf '%-44s %9.1f ms %9.1f ms %8s %s\n' "launch to first frame shown" "$sq" "$sb" "$(ratio "$sq" "$sb")" "<= 1.30"
printf '%-44s %8.1f MiB %8.1f MiB %8s %s\n' "peak resident memory at start-up" "$(awk -v k="$pq" 'BEGIN{print k/1024}')" "$(awk -v k="$pb" 'BEGIN{print k/1024}')" "$(ratio "$pq" "$pb")" "<= 1.30"
printf '%-44s %10s %% %10s %% %8s %s\n' "processor animating (median of ${stretches} x ${seconds} s)" "$cpu_quelvar" "$cpu_bare" "$(ratio "$cpu_quelvar" "$cpu_bare")" "<= 1.25"
# The goals follow the period the timer is set to: its mean within 0.1 %,
# 99 ticks in 100 at most 2 ms late.
mean_goal=$(awk -v p="$period" 'BEGIN {printf "%s ms +- 0.1 %% (%.2f..%.2f)", p, p * 0.999, p * 1.001}')
printf '%-44s %9s ms %12s %8s %s\n' "timer period, mean of 300 ticks" "$mean" "" "" "$mean_goal"
printf '%-44s %9s ms %12s %8s %s\n' "timer period, 99th percentile" "$p99" "" "" "<= $((period + 2)) ms"
printf '%-44s %8s MiB %12s %8s %s\n' "resident memory growth over $soak_frames frames" "$growth" "" "" "< 1 MiB"
