#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Halvorin developers
# atspi_check.sh PROGRAM TITLE: starts the real program on a private X server with a
# private session bus and the accessibility bus, and lets atspi_check.py read its
# window through AT-SPI and play a few keys. Every wait has a time limit.
set -u
prog=$1 title=$2
here=$(cd "$(dirname "$0")" && pwd)
fail() { echo "FAIL: $*" >&2; exit 1; }
launcher=/usr/libexec/at-spi-bus-launcher
for t in Xvfb xdotool dbus-launch $launcher /usr/bin/python3; do command -v $t >/dev/null || fail "$t is missing"; done
/usr/bin/python3 -c 'import pyatspi' 2>/dev/null || fail "python3-pyatspi is missing"

home=$(mktemp -d) ppid= lpid= DBUS_SESSION_BUS_PID=
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$home/display" >/dev/null 2>&1 & xpid=$!
cleanup() {
  for p in $ppid $lpid $DBUS_SESSION_BUS_PID $xpid; do kill "$p" 2>/dev/null; done
  rm -rf "$home"
}
trap cleanup EXIT
for _ in $(seq 100); do [[ -s $home/display ]] && break; sleep 0.1; done
d=$(head -n 1 "$home/display")
[[ -n $d ]] || fail "Xvfb did not start"
export DISPLAY=":$d" HOME=$home XDG_RUNTIME_DIR=$home XDG_DATA_HOME=$home/share
for _ in $(seq 100); do xdotool getmouselocation >/dev/null 2>&1 && break; sleep 0.1; done

eval "$(timeout 10 dbus-launch --sh-syntax)" || fail "no session bus"
[[ -n ${DBUS_SESSION_BUS_ADDRESS:-} ]] || fail "no session bus address"
$launcher --launch-immediately >/dev/null 2>&1 & lpid=$!
for _ in $(seq 100); do
  timeout 2 dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress >/dev/null 2>&1 && break
  sleep 0.1
done

QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$prog" >"$home/log" 2>&1 & ppid=$!
win=$(timeout 20 xdotool search --sync --onlyvisible --pid "$ppid" --name . 2>/dev/null | head -n 1)
[[ -n $win ]] || { cat "$home/log" >&2; fail "no window appeared"; }
xdotool windowfocus --sync "$win" 2>/dev/null

timeout 90 /usr/bin/python3 "$here/atspi_check.py" "$ppid" "$title"
status=$?
[[ $status -eq 124 ]] && fail "the AT-SPI check ran out of time"
[[ $status -eq 0 ]] || { cat "$home/log" >&2; exit 1; }
