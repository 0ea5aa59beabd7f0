#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Halvorin developers
# smoke_x11.sh PROGRAM TITLE: starts the real program on a private X server, checks
# its window's title, client size and left panel; opens the best list and checks the
# caption the desktop shows and its place; closes it with Esc, which saves the list
# into a data home that does not exist yet; then presses Esc and expects the program to
# end with status 0.
set -u
prog=$1 title=$2
fail() { echo "FAIL: $*" >&2; exit 1; }
for t in Xvfb xdotool xprop import convert; do command -v $t >/dev/null || fail "$t is missing"; done

home=$(mktemp -d) ppid=
# Xvfb picks a free display itself and writes its number, so parallel runs never collide.
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$home/display" >/dev/null 2>&1 & xpid=$!
trap 'kill $ppid 2>/dev/null; kill $xpid 2>/dev/null; rm -rf "$home"' EXIT
for _ in $(seq 100); do [[ -s $home/display ]] && break; sleep 0.1; done
d=$(head -n 1 "$home/display")
[[ -n $d ]] || fail "Xvfb did not start"
export DISPLAY=":$d"
for _ in $(seq 100); do xdotool getmouselocation >/dev/null 2>&1 && break; sleep 0.1; done

HOME=$home XDG_DATA_HOME=$home/share XDG_RUNTIME_DIR=$home "$prog" >"$home/log" 2>&1 & ppid=$!
win=$(timeout 20 xdotool search --sync --onlyvisible --pid "$ppid" --name . 2>/dev/null | head -n 1)
[[ -n $win ]] || { cat "$home/log" >&2; fail "no window appeared"; }

name=$(xdotool getwindowname "$win")
[[ $name == "$title" ]] || fail "title is '$name', not '$title'"
geometry=$(xdotool getwindowgeometry "$win" | sed -n 's/.*Geometry: //p')
[[ $geometry == 1014x610 ]] || fail "client area is $geometry, not 1014x610"

sleep 0.5
import -window "$win" "$home/shot.png" || fail "no screenshot"
pixel() { convert "$home/shot.png" -format "%[pixel:p{$1,$2}]" info:; }
panel=$(pixel 4 590) table=$(pixel 1000 5)
[[ $panel == "srgb(240,240,240)" ]] || fail "left panel pixel is $panel"
[[ $table == "srgb(255,255,255)" || $table == white ]] || fail "table pixel is $table"

# No window manager runs here, so windows get the focus directly.
xdotool mousemove --window "$win" 84 308 click 1 2>/dev/null  # "Bestenliste"
list=$(timeout 10 xdotool search --sync --all --onlyvisible --pid "$ppid" --name '^Bestenliste' 2>/dev/null | head -n 1)
[[ -n $list ]] || fail "the best list did not open"
# What desktops show: Qt must not have appended the application's name.
caption=$(xprop -id "$list" _NET_WM_NAME)
[[ $caption == '_NET_WM_NAME(UTF8_STRING) = "Bestenliste"' ]] || fail "best list caption: $caption"
place=$(xdotool getwindowgeometry "$list" | sed -n 's/.*Position: \([0-9,]*\).*/\1/p')
[[ $place == 705,48 ]] || fail "best list at $place, not 705,48"
xdotool windowfocus --sync "$list" 2>/dev/null
xdotool key Escape 2>/dev/null
for _ in $(seq 50); do compgen -G "$home/share/Halvorin/*.ini" >/dev/null && break; sleep 0.1; done
compgen -G "$home/share/Halvorin/*.ini" >/dev/null || fail "the best list was not saved under $home/share"
mode=$(stat -c %a "$home/share")
[[ $mode == 700 ]] || fail "the new data home has mode $mode, not 700"

xdotool windowfocus --sync "$win" 2>/dev/null
xdotool key Escape 2>/dev/null
for _ in $(seq 100); do kill -0 "$ppid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$ppid" 2>/dev/null && fail "Esc did not end the program"
wait "$ppid"; status=$?
[[ $status -eq 0 ]] || { cat "$home/log" >&2; fail "exit status $status"; }
echo "PASS: $title started as a 1014x610 window, its best list was captioned Bestenliste and saved, and Esc ended it with status 0"
