#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Halvorin developers
# paste_x11.sh PROGRAM: pastes into the rules text of the real program on a private X
# server, with Ctrl+V, Shift+Insert and a middle click, while the clipboard and the
# selection are empty (no owner at all, as after a fresh login), hold only an image,
# many megabytes of text, or bytes that are no valid UTF-8. The program must live through
# every paste, the text must still take keys afterwards, and Esc must end it with status 0.
set -u
prog=$1
fail() { echo "FAIL: $*" >&2; exit 1; }
for t in Xvfb xdotool xclip import compare; do command -v $t >/dev/null || fail "$t is missing"; done

home=$(mktemp -d) ppid= owners=()
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$home/display" >/dev/null 2>&1 & xpid=$!
trap 'kill $ppid "${owners[@]}" 2>/dev/null; kill $xpid 2>/dev/null; rm -rf "$home"' EXIT
for _ in $(seq 100); do [[ -s $home/display ]] && break; sleep 0.1; done
d=$(head -n 1 "$home/display")
[[ -n $d ]] || fail "Xvfb did not start"
export DISPLAY=":$d"
for _ in $(seq 100); do xdotool getmouselocation >/dev/null 2>&1 && break; sleep 0.1; done

HOME=$home XDG_DATA_HOME=$home/share XDG_RUNTIME_DIR=$home "$prog" >"$home/log" 2>&1 & ppid=$!
win=$(timeout 20 xdotool search --sync --onlyvisible --pid "$ppid" --name . 2>/dev/null | head -n 1)
[[ -n $win ]] || { cat "$home/log" >&2; fail "no window appeared"; }
alive() { kill -0 "$ppid" 2>/dev/null || { wait "$ppid"; fail "$* ended the program (status $?)"; }; }

# Both selections owned by xclip in the foreground, so that killing it leaves no owner.
own() {
  kill "${owners[@]}" 2>/dev/null
  owners=()
  [[ $1 == none ]] && { sleep 0.3; return; }
  local file=$home/clip type=$2
  case $1 in
    image) cp "$(dirname "$0")/../common/ui/cardsheet.png" "$file" ;;
    huge) head -c 15000000 /dev/zero | tr '\0' 'x' | fold -w 70 >"$file" ;;
    invalid) printf 'Karo \xff\xfe\xc0\x80 \xed\xa0\x80 Ende\n' >"$file" ;;
  esac
  for selection in clipboard primary; do
    xclip -quiet -selection $selection -t "$type" -i "$file" >/dev/null 2>&1 &
    owners+=($!)
  done
  sleep 0.5
}

# The rules text lies at (8, 96) in the window's side panel.
xdotool mousemove --window "$win" 60 150 click 1
for row in none:- image:image/png huge:UTF8_STRING invalid:UTF8_STRING; do
  own "${row%%:*}" "${row#*:}"
  for action in ctrl+v shift+Insert middle; do
    if [[ $action == middle ]]; then
      xdotool mousemove --window "$win" 60 150 click 2
    else
      xdotool key "$action"
    fi
    sleep "$([[ $row == huge* ]] && echo 3 || echo 0.5)"
    alive "$action with a clipboard of ${row%%:*}"
  done
done
own none

# Still editable: typed letters show in the text.
xdotool mousemove --window "$win" 60 150 click 1
import -window "$win" -crop 153x193+8+96 +repage "$home/before.png"
xdotool type --delay 20 "wwwwwwwwwwww"
sleep 0.5
import -window "$win" -crop 153x193+8+96 +repage "$home/after.png"
changed=$(compare -metric AE "$home/before.png" "$home/after.png" null: 2>&1)
[[ $changed =~ ^[0-9]+$ && $changed -gt 60 ]] || fail "typing after the pastes changed $changed pixels of the rules text"

xdotool key Escape
for _ in $(seq 100); do kill -0 "$ppid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$ppid" 2>/dev/null && fail "Esc did not end the program"
wait "$ppid"; status=$?
[[ $status -eq 0 ]] || { cat "$home/log" >&2; fail "exit status $status"; }
echo "PASS: $(basename "$prog") lived through Ctrl+V, Shift+Insert and middle clicks with an empty," \
  "image, huge and invalid clipboard, and its rules text still took keys"
