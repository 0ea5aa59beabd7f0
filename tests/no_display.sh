#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Halvorin developers
# no_display.sh VERSION PROGRAM...: started as a game where no display can be opened
# (DISPLAY unset, empty, or naming a server that is not there, and no Wayland), each
# program says so in one line, in German and English, with the solver's command that
# needs none, and exits 1 instead of aborting. --help and --version print and exit 0
# there: they open no application, which a display that is named but not there would
# end with status 1.
set -u
version=$1
shift
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
out=$(mktemp)
err=$(mktemp)
trap 'rm -f "$out" "$err"' EXIT
for prog in "$@"; do
  name=$(basename "$prog")
  for row in unset empty wrong; do
    case $row in
      unset) display=() ;;
      empty) display=(DISPLAY=) ;;
      # A display number no server here listens on.
      wrong) display=(DISPLAY=:59999) ;;
    esac
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "${display[@]}" \
      timeout 20 "$prog" >/dev/null 2>"$err"
    status=$?
    lines=$(wc -l <"$err")
    text=$(cat "$err")
    [[ $status -eq 1 ]] || fail "$name with DISPLAY $row: exit status $status, not 1: $text"
    [[ $lines -eq 1 ]] || fail "$name with DISPLAY $row: $lines lines on standard error: $text"
    for want in "Keine Anzeige" "No display could be opened" "$name --solve"; do
      [[ $text == *"$want"* ]] || fail "$name with DISPLAY $row: no '$want' in: $text"
    done

    for option in --help --version -h -v; do
      env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "${display[@]}" \
        timeout 20 "$prog" "$option" >"$out" 2>"$err"
      status=$?
      [[ $status -eq 0 && ! -s $err ]] ||
        fail "$name $option with DISPLAY $row: status $status, not 0: $(cat "$err")"
      case $option in
        --help | -h)
          [[ $(head -n 1 "$out") == "usage: $name [--deal LINE]" ]] &&
            grep -q -- '--solve-random <COUNT>' "$out" ||
            fail "$name $option with DISPLAY $row printed: $(cat "$out")"
          ;;
        *)
          [[ $(cat "$out") =~ ^$name\ \([A-Z][a-z]+\)\ $version$ ]] ||
            fail "$name $option with DISPLAY $row printed: $(cat "$out")"
          ;;
      esac
    done
  done
done
[[ $failures -eq 0 ]] || exit 1
echo "PASS: without a display each program said so in one line and exited 1; --help and --version printed and exited 0"
