#!/usr/bin/env bash
# Figures of the running program beside a bare Qt Widgets window that shows a
# 600 x 200 picture, both measured in this run on a virtual X server:
# start-up time and peak memory, processor time while animating, the timer's
# period, and memory over a long run of frames; and, for each start-up
# tuning piece that the program has, its start-up with and without it.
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
# The first and third quartile, "q1..q3".
quartiles() { sort -n | awk '{v[NR]=$1} END {printf "%.1f..%.1f", v[int((NR+3)/4)], v[int((3*NR+1)/4)]}'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN {printf "%.2f", a / b}'; }

# Start-up tuning pieces, each measured by a probe built with that piece
# left out (window_probe_without_PIECE), beside the program with all of them.
declare -A piece_names=(
  [font_thread]="font configuration thread"
  [heap_reserve]="heap population, allocator policy"
  [surface_prefault]="backing-store pre-fault"
  [font_rewrite]="changeEvent font rewrite"
  [style_png]="style proxy, PNG icon reading"
  [all]="all five together"
)
pieces=()
for piece in font_thread heap_reserve surface_prefault font_rewrite style_png all; do
  if [ -x "$build/bench/window_probe_without_$piece" ]; then pieces+=("$piece"); fi
done
declare -A probe_of=([quelvar]="$probe" [bare]="$probe")
kinds=(quelvar bare)
for piece in "${pieces[@]}"; do
  probe_of[without_$piece]=$(realpath "$build/bench/window_probe_without_$piece")
  kinds+=("without_$piece")
done

# Start-up: launches of all kinds take turns, and the order rotates from one
# round to the next, so that each kind is launched first as often as the
# others; each exits at its first paint.
declare -A startup peak
for kind in "${kinds[@]}"; do startup[$kind]=""; peak[$kind]=""; done
for launch in $(seq "$launches"); do
  shift_by=$(( launch % ${#kinds[@]} ))
  order=("${kinds[@]:shift_by}" "${kinds[@]:0:shift_by}")
  for kind in "${order[@]}"; do
    mode=quelvar
    [ "$kind" = bare ] && mode=bare
    out=$( { /usr/bin/time -f "peak_kib %M" "${probe_of[$kind]}" startup "$mode" "$(date +%s%N)"; } 2>&1 )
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
mean=$(awk '/^tick_mean_ms/ {print $2}' <<<"$ticks")
p99=$(awk '/^tick_p99_ms/ {print $2}' <<<"$ticks")
growth=$(awk '/^soak_rss_growth_mib/ {print $2}' <<<"$soak")

printf '%-44s %12s %12s %8s %s\n' "figure (medians of $launches launches)" "Quelvar" "bare window" "ratio" "goal"
printf '%-44s %9.1f ms %9.1f ms %8s %s\n' "launch to first frame shown" "$sq" "$sb" "$(ratio "$sq" "$sb")" "<= 1.30"
printf '%-44s %8.1f MiB %8.1f MiB %8s %s\n' "peak resident memory at start-up" "$(awk -v k="$pq" 'BEGIN{print k/1024}')" "$(awk -v k="$pb" 'BEGIN{print k/1024}')" "$(ratio "$pq" "$pb")" "<= 1.30"
printf '%-44s %10s %% %10s %% %8s %s\n' "processor animating (median of ${stretches} x ${seconds} s)" "$cpu_quelvar" "$cpu_bare" "$(ratio "$cpu_quelvar" "$cpu_bare")" "<= 1.25"
printf '%-44s %9s ms %12s %8s %s\n' "timer period, mean of 300 ticks" "$mean" "" "" "30 ms +- 0.1 % (29.97..30.03)"
printf '%-44s %9s ms %12s %8s %s\n' "timer period, 99th percentile" "$p99" "" "" "<= 32 ms"
printf '%-44s %8s MiB %12s %8s %s\n' "resident memory growth over $soak_frames frames" "$growth" "" "" "< 1 MiB"

if [ ${#pieces[@]} -gt 0 ]; then
  echo
  printf '%-36s %8s %8s %8s %14s %12s\n' "start-up tuning piece (medians)" "with" "without" "saves" "without q1..q3" "peak without"
  for piece in "${pieces[@]}"; do
    without=$(tr ' ' '\n' <<<"${startup[without_$piece]}" | grep . | median)
    spread=$(tr ' ' '\n' <<<"${startup[without_$piece]}" | grep . | quartiles)
    peak_without=$(tr ' ' '\n' <<<"${peak[without_$piece]}" | grep . | median)
    printf '%-36s %5.1f ms %5.1f ms %5.1f ms %14s %8.1f MiB\n' "${piece_names[$piece]}" "$sq" "$without" \
      "$(awk -v a="$without" -v b="$sq" 'BEGIN {print a - b}')" "$spread" \
      "$(awk -v k="$peak_without" 'BEGIN{print k/1024}')"
  done
  printf '%-36s %8s %8s %8s %14s\n' "(with: q1..q3)" "" "" "" "$(tr ' ' '\n' <<<"${startup[quelvar]}" | grep . | quartiles)"
fi
