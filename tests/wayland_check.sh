#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Halvorin developers
# wayland_check.sh PROGRAM TITLE [PROGRAM TITLE...]: starts each program as a Wayland
# client of Weston (no DISPLAY, so no way round through X11) and checks what the
# compositor shows: a window titled TITLE with the menu entry's id as its app id, mapped
# at 1014 x 610 with the left panel and the table in their places; F6 brings up the
# table's orange focus frame, so keys reach it; Esc ends it with status 0.
# Weston's headless backend has no keyboard to press, so Weston runs with its X11 backend
# on a private Xvfb, which gives it one (xdotool); it draws with pixman, as headless
# would. Qt's own title bar is switched off, so the window on screen is the program's
# alone. SHOTS=FOLDER keeps a screenshot of each window there.
set -u
fail() { echo "FAIL: $*" >&2; exit 1; }
for t in Xvfb weston xdotool import convert; do command -v $t >/dev/null || fail "$t is missing"; done

run=$(mktemp -d) gpid= wpid= xpid=
chmod 700 "$run"
cleanup() {
  for p in $gpid $wpid $xpid; do kill "$p" 2>/dev/null; done
  rm -rf "$run"
}
trap cleanup EXIT
# Xvfb's screen is larger than Weston's output, so the X pointer waits outside it and
# sends the games no motion; Weston's own cursor stays at its output's centre, inside any
# place of a window this size and away from the pixels checked.
Xvfb -displayfd 3 -screen 0 1400x900x24 -nolisten tcp 3>"$run/display" >/dev/null 2>&1 & xpid=$!
for _ in $(seq 100); do [[ -s $run/display ]] && break; sleep 0.1; done
[[ -s $run/display ]] || fail "Xvfb did not start"
export DISPLAY=":$(head -n 1 "$run/display")"
for _ in $(seq 100); do xdotool getmouselocation >/dev/null 2>&1 && break; sleep 0.1; done

# A plain background, no panel and no animations: anything else on the output is a window.
background='#204060'
cat >"$run/weston.ini" <<EOF
[core]
idle-time=0
[shell]
background-color=0xff${background#\#}
panel-position=none
locking=false
animation=none
close-animation=none
startup-animation=none
EOF
# Weston 12 and later name the renderer with --renderer; 10 and 11 take --use-pixman.
weston_version=$(weston --version 2>/dev/null | sed -n 's/^weston \([0-9]*\).*/\1/p')
renderer=(--use-pixman)
[[ ${weston_version:-0} -ge 12 ]] && renderer=(--renderer=pixman)
# Weston's X11 backend now and then fails to come up on a busy machine ("failed to
# create compositor backend") before any client could connect; it gets three tries.
output=
for _ in 1 2 3; do
  XDG_RUNTIME_DIR=$run weston --backend=x11-backend.so "${renderer[@]}" --width=1280 --height=800 \
    --socket=wayland-test --config="$run/weston.ini" >"$run/weston.log" 2>&1 & wpid=$!
  for _ in $(seq 200); do
    kill -0 "$wpid" 2>/dev/null || break
    output=$(xdotool search --onlyvisible --class '^Weston Compositor$' 2>/dev/null | head -n 1) || true
    [[ -S $run/wayland-test && -n $output ]] && break 2
    sleep 0.1
  done
  grep -q 'failed to create compositor backend' "$run/weston.log" || break
  wait "$wpid"
done
[[ -S $run/wayland-test && -n $output ]] || { cat "$run/weston.log" >&2; fail "Weston did not start"; }
xdotool mousemove 1350 850
xdotool windowfocus --sync "$output" 2>/dev/null

shot() { import -window "$output" "$1" 2>/dev/null; }
# Weston's shell is ready once its client has drawn the background; a window that comes
# before may be left without the keyboard.
# On a loaded 2-core machine 200 looks took 74 s and ended without the background, so the
# wait is by the clock, and longer.
ready=
for ((until = SECONDS + 150; SECONDS < until; )); do
  shot "$run/output.png" &&
    ready=$(convert "$run/output.png" -format '%[hex:p{0,0}]' info: 2>/dev/null | cut -c1-6)
  [[ ${ready,,} == "${background#\#}" ]] && break
  sleep 0.1
done
[[ ${ready,,} == "${background#\#}" ]] || { cat "$run/weston.log" >&2; fail "Weston's shell drew no background"; }
# The part of a screenshot that is not background, as "W H X Y" (the border, which -trim
# takes as the background's colour, shifts the place by one).
extent() {
  convert "$1" -bordercolor "$background" -border 1 -trim -format '%w %h %X %Y' info: 2>/dev/null |
    awk '{ print $1, $2, $3 - 1, $4 - 1 }'
}
count_orange() {
  convert "$1" -fill black +opaque 'rgb(255,128,0)' -fill white -opaque 'rgb(255,128,0)' \
    -format '%[fx:round(mean*w*h)]' info:
}

while [[ $# -ge 2 ]]; do
  prog=$1 title=$2; shift 2
  name=$(basename "$prog")
  log=$run/$name.log
  env -u DISPLAY -u QT_QPA_PLATFORM WAYLAND_DISPLAY=wayland-test XDG_RUNTIME_DIR="$run" \
    XDG_SESSION_TYPE=wayland QT_WAYLAND_DISABLE_WINDOWDECORATION=1 WAYLAND_DEBUG=client \
    HOME="$run/home" XDG_DATA_HOME="$run/home/share" "$prog" >"$log" 2>&1 & gpid=$!
  geometry=
  for _ in $(seq 200); do
    kill -0 "$gpid" 2>/dev/null || { grep -v '^\[' "$log" >&2; fail "$name ended before it showed a window"; }
    shot "$run/$name.png" && geometry=$(extent "$run/$name.png")
    read -r w h x y <<<"$geometry"
    [[ "$w $h" == "1014 610" ]] && break
    sleep 0.1
  done
  [[ "$w $h" == "1014 610" ]] || { grep -v '^\[' "$log" >&2; fail "$name: Weston shows '${geometry:-nothing}', not a 1014x610 window"; }
  grep -qF "set_title(\"$title\")" "$log" || fail "$name set no title $title"
  grep -qF "set_app_id(\"io.github.halvorin.$title\")" "$log" ||
    fail "$name's app id is not io.github.halvorin.$title: $(grep -o 'set_app_id([^)]*)' "$log")"
  # After the first frame the pixels settle: the panel's grey, the table's white.
  sleep 0.5
  shot "$run/$name.png"
  pixel() { convert "$run/$name.png" -format "%[pixel:p{$((x + $1)),$((y + $2))}]" info:; }
  panel=$(pixel 4 590) table=$(pixel 1000 5)
  [[ $panel == "srgb(240,240,240)" ]] || fail "$name: left panel pixel is $panel"
  [[ $table == "srgb(255,255,255)" || $table == white ]] || fail "$name: table pixel is $table"
  [[ $(count_orange "$run/$name.png") -eq 0 ]] || fail "$name: a focus frame shows before F6"
  # Keys go to the window the compositor gave the keyboard to.
  for _ in $(seq 100); do grep -Eq 'wl_keyboard[@#][0-9]+\.enter\(' "$log" && break; sleep 0.1; done
  grep -Eq 'wl_keyboard[@#][0-9]+\.enter\(' "$log" || fail "Weston gave $name's window no keyboard focus"

  xdotool key F6
  framed=0
  for _ in $(seq 50); do
    sleep 0.1
    shot "$run/$name-f6.png" && framed=$(count_orange "$run/$name-f6.png")
    [[ $framed -gt 0 ]] && break
  done
  [[ $framed -gt 0 ]] || fail "$name: F6 brought up no focus frame"
  [[ -n ${SHOTS:-} ]] && cp "$run/$name.png" "$run/$name-f6.png" "$SHOTS/"

  xdotool key Escape
  for _ in $(seq 100); do kill -0 "$gpid" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$gpid" 2>/dev/null &&
    fail "Esc did not end $name; its last keyboard events: $(grep 'wl_keyboard' "$log" | tail -n 6)"
  wait "$gpid"; status=$? gpid=
  [[ $status -eq 0 ]] || { grep -v '^\[' "$log" >&2; fail "$name ended with status $status"; }
  echo "PASS: $name opened a 1014x610 Wayland window titled $title (app id io.github.halvorin.$title)," \
    "F6 showed its focus frame ($framed orange pixels) and Esc ended it with status 0"
done
