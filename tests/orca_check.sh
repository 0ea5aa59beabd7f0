#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Halvorin developers
# orca_check.sh PROGRAM SCRIPT: plays the real program by keys under the real Orca screen
# reader and checks what Orca says after each step. Each run has its own X server, session
# bus, accessibility bus, window manager (openbox) and a HOME whose speech goes to a null
# sound device; Orca's debug log, written line by line, is what Orca said.
# SCRIPT, one item a line (blank lines and lines starting with # are skipped):
#   deal: LINE    the program starts with --deal LINE (before the first step)
#   KEYS          xdotool key names separated by blanks, sent 0.3 s apart: a step
#   = REGEX       after the step above Orca says a line matching REGEX (grep -E), within
#                 the step's time limit; several such lines may follow a step
#   repeat N KEYS the keys sent N times, 0.15 s apart, as one step
# A missing tool, a window that does not appear or an expected line not said fails.
# Orca 48 (Debian 13) drops a spoken text's final full stop and says "status bar" where
# Orca 43 says "statusbar"; the scripts' lines allow both.
set -u
prog=$1 script=$2
fail() { echo "FAIL: $*" >&2; exit 1; }
[[ -x $prog ]] || fail "$prog is not a program"
[[ -r $script ]] || fail "$script cannot be read"
for t in orca Xvfb xdotool openbox dbus-run-session speech-dispatcher gsettings; do
  command -v $t >/dev/null || fail "$t is missing (scripts/setup.sh test installs it)"
done
[[ -x /usr/libexec/at-spi-bus-launcher ]] || fail "at-spi2-core is missing"
limit=${ORCA_CHECK_STEP_SECONDS:-10}

work=$(mktemp -d /tmp/orca-check.XXXXXX)
home=$work/home
mkdir -p "$home/.config/speech-dispatcher" "$work/run"
chmod 700 "$work/run"
echo 'pcm.!default { type null }' >"$home/.asoundrc"
printf 'AudioOutputMethod "alsa"\nDefaultLanguage "de"\nDefaultModule espeak-ng\nInclude "clients/*.conf"\n' \
  >"$home/.config/speech-dispatcher/speechd.conf"
# Orca buffers its debug file; a copy that writes it line by line lets each step's speech
# be read at once. Orca also refuses to start beside, or with --replace kills, every other
# Orca of the same user, whatever its session: the copy keeps to its own session, so
# that two checks run side by side and neither ends another user's screen reader.
orca=$work/orca
sed -e "s/open(args.debug_file, 'w')/open(args.debug_file, 'w', buffering=1)/" \
  -e 's/^def otherOrcas():$/def otherOrcas():\n    return []\ndef allOrcasOfTheUser():/' \
  "$(command -v orca)" >"$orca"
grep -q "buffering=1" "$orca" || fail "this Orca's debug file cannot be read line by line"
grep -q "^def allOrcasOfTheUser" "$orca" || fail "this Orca's look for other Orcas cannot be kept to its session"
chmod +x "$orca"

Xvfb -displayfd 3 -screen 0 1600x1000x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
xpid=$!
trap 'kill $xpid 2>/dev/null; rm -rf "$work"' EXIT
for _ in $(seq 100); do [[ -s $work/display ]] && break; sleep 0.1; done
d=$(head -n 1 "$work/display" 2>/dev/null)
[[ -n $d ]] || fail "Xvfb did not start"
for _ in $(seq 50); do DISPLAY=":$d" xdotool getmouselocation >/dev/null 2>&1 && break; sleep 0.1; done
export DISPLAY=":$d" HOME=$home XDG_RUNTIME_DIR=$work/run XDG_CONFIG_HOME=$home/.config \
  XDG_DATA_HOME=$home/.local/share XDG_CACHE_HOME=$home/.cache LC_ALL=C.UTF-8 \
  QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1
export ORCA_CHECK_WORK=$work ORCA_CHECK_ORCA=$orca ORCA_CHECK_PROG=$prog \
  ORCA_CHECK_SCRIPT=$script ORCA_CHECK_LIMIT=$limit

timeout 600 dbus-run-session -- bash -c '
  set -u
  w=$ORCA_CHECK_WORK log=$w/orca.debug pids=()
  stop() { kill "${pids[@]}" 2>/dev/null; }
  fail() { echo "FAIL: $*" >&2; stop; exit 1; }
  /usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 & pids+=($!)
  sleep 1
  openbox >/dev/null 2>&1 & pids+=($!)
  gsettings set org.gnome.desktop.interface toolkit-accessibility true 2>/dev/null
  "$ORCA_CHECK_ORCA" --debug-file="$log" >/dev/null 2>&1 & orca=$!; pids+=($orca)
  for _ in $(seq 150); do grep -q "SPEECH OUTPUT" "$log" 2>/dev/null && break; sleep 0.2; done
  grep -q "SPEECH OUTPUT" "$log" 2>/dev/null || fail "Orca did not start speaking"
  sleep 1

  mark() { wc -l <"$log"; }
  # Orca logs: SPEECH OUTPUT: '\''TEXT'\'' {voice settings}
  said() { tail -n +$(($1 + 1)) "$log" | grep -a "SPEECH OUTPUT:" |
    sed -E "s/^.*SPEECH OUTPUT: \x27(.*)\x27 ?[{].*\$/\\1/"; }

  args=()
  deal=$(sed -n "s/^deal: //p" "$ORCA_CHECK_SCRIPT" | head -n 1)
  [[ -n $deal ]] && args=(--deal "$deal")
  "$ORCA_CHECK_PROG" "${args[@]}" >"$w/program.log" 2>&1 & prog=$!; pids+=($prog)
  win=$(timeout 20 xdotool search --sync --onlyvisible --pid $prog --name . 2>/dev/null | head -n 1)
  [[ -n $win ]] || { cat "$w/program.log" >&2; fail "no window appeared"; }
  # The window speaks first; the steps start once Orca has said its first control.
  m=0
  for _ in $(seq 50); do said $m | grep -q "push button" && break; sleep 0.2; done

  keys=() expect=() step=0
  run_step() {
    [[ ${#keys[@]} -eq 0 ]] && return 0
    step=$((step + 1))
    local m pause=0.3 count=1 k i
    m=$(mark)
    if [[ ${keys[0]} == repeat ]]; then count=${keys[1]}; keys=("${keys[@]:2}"); pause=0.15; fi
    for ((i = 0; i < count; i++)); do
      for k in "${keys[@]}"; do xdotool key "$k"; sleep $pause; done
    done
    local end=$((SECONDS + ORCA_CHECK_LIMIT)) missing
    while :; do
      missing=()
      for e in "${expect[@]}"; do said $m | grep -Eq -- "$e" || missing+=("$e"); done
      [[ ${#missing[@]} -eq 0 ]] && break
      if ((SECONDS >= end)); then
        echo "step $step: ${keys[*]}" >&2
        said $m | sed "s/^/  said: /" >&2
        # An Orca started elsewhere with --replace ends every Orca of the same user.
        kill -0 $orca 2>/dev/null || echo "Orca is no longer running" >&2
        fail "Orca did not say: ${missing[*]}"
      fi
      sleep 0.2
    done
    # With nothing to wait for, Orca gets a moment before the next keys.
    [[ ${#expect[@]} -eq 0 ]] && sleep 0.7
    echo "> ${keys[*]}"
    said $m | sed "s/^/  /"
    keys=() expect=()
  }
  while IFS= read -r line || [[ -n $line ]]; do
    [[ -z ${line// } || $line == \#* || $line == deal:* ]] && continue
    if [[ $line == "= "* ]]; then expect+=("${line#= }"); continue; fi
    run_step || exit 1
    read -ra keys <<<"$line"
  done <"$ORCA_CHECK_SCRIPT"
  run_step || exit 1
  kill -0 $prog 2>/dev/null || { cat "$w/program.log" >&2; fail "the program ended early"; }
  stop
  echo "PASS: $step steps, each heard as expected"
'
