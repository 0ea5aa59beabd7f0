#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Halvorin developers
# bench/startup.sh [BUILD_DIR]: starts each game of games.txt, its floor (its own start-up,
# window, widgets, fonts and texts without the card picture and the table:
# bench/startup_floor.cpp) and a minimal Qt Widgets window 11 times each, by turns, on a
# fresh Xvfb with a fresh data home, and prints the median time until the window is
# mapped, the median peak resident memory, and each game against its floor.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-$here/../build-bench}" && pwd)
runs=11
work=$(mktemp -d)
trap 'kill $xpid 2>/dev/null || true; rm -rf "$work"' EXIT

# shellcheck disable=SC2046
cc -O2 -o "$work/mapwait" "$here/mapwait.c" $(pkg-config --cflags --libs x11)
# shellcheck disable=SC2046
g++ -O2 -fPIC -std=c++17 -o "$work/floor" "$here/floor.cpp" $(pkg-config --cflags --libs Qt6Widgets)

median() { sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }

# One start of a program on a fresh Xvfb with a fresh data home; its time and peak memory
# are appended to $work/NAME.times and $work/NAME.kbs.
start_once() {
  local name=$1
  shift
  rm -f "$work/display"
  Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
  xpid=$!
  for _ in $(seq 200); do [[ -s $work/display ]] && break; sleep 0.05; done
  local d
  d=$(head -n 1 "$work/display")
  local home=$work/home.$RANDOM
  mkdir -m 700 "$home"
  read -r ms kb < <(HOME=$home XDG_DATA_HOME=$home/share XDG_RUNTIME_DIR=$home \
    DISPLAY=":$d" "$work/mapwait" "$@")
  kill $xpid; wait $xpid 2>/dev/null || true
  rm -rf "$home"
  echo "$ms" >>"$work/$name.times"
  echo "$kb" >>"$work/$name.kbs"
}

echo "Median of $runs starts: time until the window is mapped, peak resident memory"
programs=()
declare -A dirs=()
while read -r program folder _; do
  programs+=("$program")
  dirs[$program]=$folder
done < <(grep -v '^#' "$here/../games.txt")
# The programs take turns, one start each, so that a change in the machine's speed
# during the run falls on a game and its floor alike instead of on one of them.
for _ in $(seq $runs); do
  start_once qt-window "$work/floor"
  for g in "${programs[@]}"; do
    start_once "floor-$g" "$build/bench/startup_floor" "$g"
    start_once "$g" "$build/${dirs[$g]}/$g"
  done
done
for name in qt-window "${programs[@]/#/floor-}" "${programs[@]}"; do
  t=$(median <"$work/$name.times")
  m=$(median <"$work/$name.kbs")
  printf '%-12s %8s ms %8s kB\n' "$name" "$t" "$m"
  echo "$t $m" >"$work/$name"
done
for g in "${programs[@]}"; do
  read -r ft fm <"$work/floor-$g"
  read -r t m <"$work/$g"
  awk -v g="$g" -v t="$t" -v m="$m" -v ft="$ft" -v fm="$fm" \
    'BEGIN {printf "%-8s time %.2fx its floor (target 1.10x), memory its floor %+.1f MB (target +5 MB)\n", g, t/ft, (m-fm)/1024}'
done
