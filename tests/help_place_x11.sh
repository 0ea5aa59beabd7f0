#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Halvorin developers
# help_place_x11.sh PROGRAM WIDTHxHEIGHT: where the help window ("Lösbar?", F2) opens on a
# private X server of that size under a window manager (openbox), with the game window
# centred as the program places it (shown shrunk where it does not fit). The window must
# lie on the screen, cover none of the left band's controls, and cover no more of the
# table than the best place a search over the whole screen finds (none where the screen
# has room beside the game window). It must stay so when the game window moves, and keep
# the place the player moved it to when it is closed and opened again and when the game
# window moves after that.
set -u
prog=$1 screen=$2
fail() { echo "FAIL ($screen): $*" >&2; exit 1; }
for t in Xvfb openbox xdotool xprop xwininfo python3; do command -v $t >/dev/null || fail "$t is missing"; done

home=$(mktemp -d) ppid= wmpid=
Xvfb -displayfd 3 -screen 0 "${screen}x24" -nolisten tcp 3>"$home/display" >/dev/null 2>&1 & xpid=$!
trap 'kill $ppid $wmpid 2>/dev/null; kill $xpid 2>/dev/null; rm -rf "$home"' EXIT
for _ in $(seq 100); do [[ -s $home/display ]] && break; sleep 0.1; done
d=$(head -n 1 "$home/display")
[[ -n $d ]] || fail "Xvfb did not start"
export DISPLAY=":$d"
for _ in $(seq 100); do xdotool getmouselocation >/dev/null 2>&1 && break; sleep 0.1; done
# Openbox runs its --startup command once it manages windows; its supporting-WM mark comes
# earlier, and a window mapped between the two was seen never to appear.
HOME=$home openbox --startup "touch $home/wm-ready" >/dev/null 2>&1 & wmpid=$!
for _ in $(seq 200); do [[ -e $home/wm-ready ]] && break; sleep 0.1; done
[[ -e $home/wm-ready ]] || fail "openbox did not start"

HOME=$home XDG_DATA_HOME=$home/share XDG_RUNTIME_DIR=$home "$prog" >"$home/log" 2>&1 & ppid=$!
# Asked anew each time rather than with --sync, which under load was seen to miss a
# window that had been mapped for a while.
game=
for _ in $(seq 400); do
  game=$(xdotool search --onlyvisible --pid "$ppid" --name . 2>/dev/null | head -n 1)
  [[ -n $game ]] && break
  kill -0 "$ppid" 2>/dev/null || break
  sleep 0.1
done
# The help window is there from the start, hidden; F2 shows it.
[[ -n $game ]] || {
  cat "$home/log" >&2
  kill -0 "$ppid" 2>/dev/null && echo "program running; its windows: $(xdotool search --pid "$ppid" --name . 2>&1 | tr '\n' ' ')" >&2
  fail "no window appeared"
}
sleep 1

# A window's client area and its frame on the screen: x y width height.
geometry_of() {
  xwininfo "$@" | awk '/Absolute upper-left X/ {x = $NF} /Absolute upper-left Y/ {y = $NF}
    /^ *Width:/ {w = $NF} /^ *Height:/ {h = $NF} END {if (w == "") exit 1; print x, y, w, h}'
}
client() { geometry_of -id "$1"; }
frame() {
  local x y w h extents left right top bottom
  read -r x y w h <<<"$(client "$1")" || return 1
  extents=$(xprop -id "$1" _NET_FRAME_EXTENTS | sed -n 's/.* = //p' | tr -d ' ')
  IFS=, read -r left right top bottom <<<"${extents:-0,0,0,0}"
  echo "$((x - left)) $((y - top)) $((w + left + right)) $((h + top + bottom))"
}

# The help window, if shown (xdotool's name search also matches other windows here).
find_help() {
  local id
  for id in $(xdotool search --onlyvisible --pid "$ppid" --name . 2>/dev/null); do
    [[ $(xdotool getwindowname "$id") == 'Lösbar?' ]] && { echo "$id"; return 0; }
  done
  return 1
}

xdotool windowactivate --sync "$game" 2>/dev/null
sleep 0.3
xdotool key F2
# The question before the round in play: "Ja".
sleep 1
xdotool key alt+j
help=
for _ in $(seq 50); do
  help=$(find_help) && break
  sleep 0.1
done
[[ -n $help ]] || fail "the help window did not open"
sleep 1

# Checks a help window's frame against the game window's client area and the screen.
check() {
  python3 - "$screen" "$1" "$2" "$3" <<'EOF' || exit 1
import sys
screen, help_frame, game_client, what = sys.argv[1:5]
sw, sh = map(int, screen.split("x"))
hx, hy, hw, hh = map(int, help_frame.split())
gx, gy, gw, gh = map(int, game_client.split())
share = gw / 1014  # the game window shown shrunk
def scaled(x, y, w, h):
    return (gx + x * share, gy + y * share, w * share, h * share)
# The left band's controls (buttons, clock, rules, name) and the table, from the window's
# fixed layout.
controls = scaled(8, 24, 153, 356)
table = scaled(169, 0, 845, 610)
def covered(x, y, r):
    w = max(0, min(x + hw, r[0] + r[2]) - max(x, r[0]))
    h = max(0, min(y + hh, r[1] + r[3]) - max(y, r[1]))
    return w * h
def fail(message):
    print(f"FAIL ({screen}, {what}): {message}; help {help_frame}, game {game_client}")
    sys.exit(1)
if hx < 0 or hy < 0 or hx + hw > sw or hy + hh > sh:
    fail("the help window is not on the screen")
if covered(hx, hy, controls) > 0:
    fail("the help window covers the left band's controls")
best = min(covered(x, y, table) for x in range(0, sw - hw + 1, 2) for y in range(0, sh - hh + 1, 2)
           if covered(x, y, controls) == 0)
mine = covered(hx, hy, table)
# The search steps by 2 pixels.
if mine > best + 2 * (hw + hh):
    fail(f"it covers {mine:.0f} pixels of the table, the best place {best:.0f}")
print(f"ok ({screen}, {what}): help at {hx},{hy} {hw}x{hh} covers {mine:.0f} pixels of the table (best {best:.0f})")
EOF
}

place=$(frame "$help") || fail "no geometry of the help window"
check "$place" "$(client "$game")" "opened"

# The game window moved: the help window goes along.
read -r gx gy _ _ <<<"$(frame "$game")"
xdotool windowmove "$game" $((gx - 40)) $((gy + 20))
sleep 1
check "$(frame "$help")" "$(client "$game")" "after the game window moved"

# The player moves the help window; F2 closes and opens it again at that place.
xdotool windowmove "$help" 30 40
sleep 1
moved=$(frame "$help")
xdotool windowactivate --sync "$game" 2>/dev/null
sleep 0.3
xdotool key F2
sleep 0.5
find_help >/dev/null && fail "F2 did not close the help window"
xdotool key F2
sleep 1
help=$(find_help) || fail "F2 did not open the help window again"
again=$(frame "$help")
[[ $again == "$moved" ]] || fail "opened again at $again, not where the player put it ($moved)"
# And keeps that place beside the game window when it moves.
read -r gx gy _ _ <<<"$(frame "$game")"
xdotool windowmove "$game" $((gx + 20)) $((gy + 10))
sleep 1
read -r nx ny _ _ <<<"$(frame "$game")"
read -r hx hy _ _ <<<"$(frame "$help")"
read -r mx my _ _ <<<"$moved"
[[ "$nx $ny" != "$gx $gy" ]] || fail "the game window did not move"
[[ "$hx $hy" == "$((mx + nx - gx)) $((my + ny - gy))" ]] ||
  fail "after the game window moved by $((nx - gx)),$((ny - gy)) the player's place $mx,$my became $hx,$hy"

xdotool windowactivate --sync "$game" 2>/dev/null
xdotool key Escape
for _ in $(seq 50); do kill -0 "$ppid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$ppid" 2>/dev/null && fail "Esc did not end the program"
echo "PASS ($screen): the help window lies beside the game or covers the least of the table, none of the left band, follows the game window and keeps the player's place"
