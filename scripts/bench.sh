#!/usr/bin/env bash
# Builds the benchmarks in build-bench/ and runs them all, printing each figure
# beside its target: event cost and repaint scope in process (Google
# Benchmark, offscreen), touch and pen moves against the mouse's, the same
# full screen on a 3840 x 2160 screen, undo, redo and copy with the history's
# memory, then start-up time (hyperfine) and peak memory (/usr/bin/time) on a
# virtual X display against a bare Qt window with one label, and peak memory
# full screen against the board's start-up. Everything runs pinned to one
# core. Exits non-zero if a target is missed.
#
# BENCH_CORE picks the core (default: the last one this process may use);
# BENCH_REPETITIONS the repetitions of each in-process figure (default 10);
# BENCH_ROUNDS the start-up rounds, 10 runs of each program per round (default 4).
set -euo pipefail
source "$(dirname "$0")/setup.sh"
ensure_packages "${BOARD_PACKAGES[@]}" "${BENCH_PACKAGES[@]}"

build="$BOARD_ROOT/build-bench"
configure_and_build "$build" -DBOARD_BENCH=ON -DBOARD_TESTS=OFF
bin="$build/bench"

core=${BENCH_CORE:-$(taskset -cp $$ | sed 's/.*: //; s/.*[,-]//')}
repetitions=${BENCH_REPETITIONS:-10}
rounds=${BENCH_ROUNDS:-4}
model=$(sed -n 's/^model name[[:space:]]*: //p' /proc/cpuinfo | head -1)
echo "== $(date -u +%F), $(nproc) cores ($model), pinned to core $core"

missed=0

color=true
[ -t 1 ] || color=false
# in_process PROGRAM TITLE: one in-process benchmark program and its table.
# Each picks Qt's offscreen platform itself (the full-screen one with its
# 3840 x 2160 screen), whatever platform this shell names.
in_process() {
  echo
  echo "== $2 (offscreen, median of $repetitions repetitions)"
  env -u QT_QPA_PLATFORM taskset -c "$core" "$bin/$1" --benchmark_repetitions="$repetitions" \
    --benchmark_color="$color" || missed=1
}
in_process bench_events "Event cost and repaint scope"
in_process bench_contacts "Touch and pen moves against the mouse's"
in_process bench_fullscreen "Full screen on a 3840 x 2160 screen"
in_process bench_history "Undo, redo and copy, and the history's memory"
in_process bench_recovery "The recovery copy of a board heavy with writing"
in_process bench_large_lesson "A lesson at the reader's bound of writing"

echo
echo "== Start-up to the first painted frame, and peak memory (Xvfb)"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Rounds alternate the two programs, so that a machine that gets busier or
# quieter during the run weighs on both alike.
xvfb-run --auto-servernum --server-args='-screen 0 1024x768x24' \
  bash -c '
    set -euo pipefail
    bin=$1 core=$2 rounds=$3 work=$4
    commands=()
    for ((r = 0; r < rounds; r++)); do
      commands+=(-n floor "taskset -c $core $bin/bench_startup_floor"
                 -n board "taskset -c $core $bin/bench_startup_board")
    done
    hyperfine -N --style basic --warmup 3 --runs 10 --export-json "$work/startup.json" \
      "${commands[@]}" >"$work/hyperfine.txt"
    for ((r = 0; r < 2 * rounds; r++)); do
      for program in floor board; do
        /usr/bin/time -v taskset -c "$core" "$bin/bench_startup_$program" 2>&1 >/dev/null |
          sed -n "s/^[[:space:]]*Maximum resident set size (kbytes): /$program /p"
      done
    done >"$work/memory.txt"
  ' _ "$bin" "$core" "$rounds" "$work" 2> >(grep -v '^QStandardPaths' >&2)

median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
times() { jq -r --arg name "$1" '.results[] | select(.command == $name) | .times[]' "$work/startup.json"; }
floorMs=$(times floor | median | awk '{ printf "%.1f", $1 * 1000 }')
boardMs=$(times board | median | awk '{ printf "%.1f", $1 * 1000 }')
floorMb=$(awk '$1 == "floor" { print $2 / 1024 }' "$work/memory.txt" | median)
boardMb=$(awk '$1 == "board" { print $2 / 1024 }' "$work/memory.txt" | median)
runs=$(times board | wc -l)

row() { # figure board floor unit limit
  awk -v f="$1" -v b="$2" -v fl="$3" -v u="$4" -v lim="$5" 'BEGIN {
    r = b / fl; ok = r <= lim
    printf "%-26s %8.1f %-2s %8.1f %-2s %7.3f   <= %.2fx floor   %s\n", f, b, u, fl, u, r, lim, ok ? "ok" : "MISSED"
    exit !ok }'
}
printf '\nMedians over %s runs of each program.\n\n' "$runs"
printf '%-26s %11s %11s %7s   %-17s\n' figure board floor "x floor" target
row "start-up, first frame" "$boardMs" "$floorMs" ms 1.25 || missed=1
row "peak resident memory" "$boardMb" "$floorMb" MB 1.30 || missed=1

# Full screen on 3840 x 2160 with 10,000 memo segments against the board's
# own start-up, on the same virtual screen.
xvfb-run --auto-servernum --server-args='-screen 0 3840x2160x24' \
  bash -c '
    set -euo pipefail
    bin=$1 core=$2 rounds=$3
    for ((r = 0; r < 2 * rounds; r++)); do
      for program in startup_board fullscreen_peak; do
        /usr/bin/time -v taskset -c "$core" "$bin/bench_$program" 2>&1 >/dev/null |
          sed -n "s/^[[:space:]]*Maximum resident set size (kbytes): /$program /p"
      done
    done
  ' _ "$bin" "$core" "$rounds" >"$work/fullscreen-memory.txt" 2> >(grep -v '^QStandardPaths' >&2)
startMb=$(awk '$1 == "startup_board" { print $2 / 1024 }' "$work/fullscreen-memory.txt" | median)
fullMb=$(awk '$1 == "fullscreen_peak" { print $2 / 1024 }' "$work/fullscreen-memory.txt" | median)
awk -v f="$fullMb" -v s="$startMb" 'BEGIN {
  d = f - s; ok = d <= 80
  printf "%-26s %8.1f MB %8.1f MB %+7.1f MB <= +80 MB over start-up   %s\n", "peak memory, full screen", f, s, d, ok ? "ok" : "MISSED"
  exit !ok }' || missed=1

echo
if [ "$missed" -ne 0 ]; then
  echo "Some targets were missed (see MISSED above)."
  exit 1
fi
echo "Every target met."
