#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Halvorin developers
# no_display.sh PROGRAM...: started as a game where no display can be opened (DISPLAY
# unset, empty, or naming a server that is not there; a Wayland socket that is not there;
# a platform Qt does not have), each program says so in one line, in German and English,
# with the solver's command as it was started (a path, or a bare name found on the PATH),
# then gives Qt's reason in lines of its own, and exits 1 instead of aborting.
# no_display.sh VERSION PROGRAM...: --help and --version print there and exit 0: they
# open no application, which a display that is named but not there would end with
# status 1.
set -u
version=$1
shift
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
err=$scratch/err
out=$scratch/out
for prog in "$@"; do
  name=$(basename "$prog")
  for row in unset empty wrong wayland platform path; do
    command=$prog settings=()
    case $row in
      unset) want_qt='could not connect to display' ;;
      empty) settings=(DISPLAY=) want_qt='could not connect to display' ;;
      # A display number no server here listens on.
      wrong) settings=(DISPLAY=:59999) want_qt='could not connect to display :59999' ;;
      # A Wayland session whose compositor has gone: Qt tries its Wayland platform first.
      wayland)
        settings=(WAYLAND_DISPLAY=gone XDG_RUNTIME_DIR=$scratch)
        want_qt='platform plugin "wayland"'
        ;;
      platform)
        settings=(QT_QPA_PLATFORM=nosuchplatform)
        want_qt='Could not find the Qt platform plugin "nosuchplatform"'
        ;;
      path)
        settings=(PATH="$(dirname "$prog"):$PATH") command=$name
        want_qt='could not connect to display'
        ;;
    esac
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "${settings[@]}" \
      timeout 20 "$command" >/dev/null 2>"$err"
    status=$?
    ours=$(head -n 1 "$err")
    qt=$(tail -n +2 "$err")
    text=$(cat "$err")
    [[ $status -eq 1 ]] || fail "$name ($row): exit status $status, not 1: $text"
    for want in "$name: Keine Anzeige" "No display could be opened" " $command --solve."; do
      [[ $ours == *"$want"* ]] || fail "$name ($row): no '$want' in its first line: $text"
    done
    [[ -n $qt ]] || fail "$name ($row): Qt's reason is missing: $text"
    grep -qv "^$name: Qt: " <<<"$qt" && fail "$name ($row): a line after the first is not Qt's: $text"
    [[ $qt == *"$want_qt"* ]] || fail "$name ($row): Qt's reason does not say '$want_qt': $text"

    for option in --help --version -h -v; do
      env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "${settings[@]}" \
        timeout 20 "$command" "$option" >"$out" 2>"$err"
      status=$?
      [[ $status -eq 0 && ! -s $err ]] ||
        fail "$name $option ($row): status $status, not 0: $(cat "$err")"
      case $option in
        --help | -h)
          [[ $(head -n 1 "$out") == "usage: $name [--deal LINE]" ]] &&
            grep -q -- '--solve-random <COUNT>' "$out" ||
            fail "$name $option ($row) printed: $(cat "$out")"
          ;;
        *)
          [[ $(cat "$out") =~ ^$name\ \([A-Z][a-z]+\)\ $version$ ]] ||
            fail "$name $option ($row) printed: $(cat "$out")"
          ;;
      esac
    done
  done
done
[[ $failures -eq 0 ]] || exit 1
echo "PASS: without a display each program said so in one line with its solver command, gave Qt's reason and exited 1; --help and --version printed and exited 0"
