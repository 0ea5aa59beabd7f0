#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Halvorin developers
# solver_cli.sh PMRV PHLVR: the installed programs answer --solve and --solve-random with
# no display at all: an unusable Qt platform makes any application object abort, so
# these runs also show that the solver comes before one.
set -u
pmrv=$1 phlvr=$2
unset DISPLAY WAYLAND_DISPLAY
export QT_QPA_PLATFORM=no-such-platform
fail() { echo "FAIL: $*"; exit 1; }
summary='^[0-9]+ deals?, [0-9]+ winnable \([0-9]+\.[0-9] %, 95 % interval [0-9.]+ to [0-9.]+ %\), mean [0-9]+\.[0-9] ms, max [0-9]+\.[0-9] ms$'
# A summary without its times, which differ from run to run.
counts() { sed 's/, mean .*//'; }

tri_won="Kc Qd Ad Jd Kd 2d Td 3d 9d 4d 8d 5d Kh 7d 6d Qh Ah Jh 2h Th 3h 9h 4h 8h 5h Ks 7h 6h As 2s 3s 4s 5s 6s 7s 8s 9s Ts Js Qs Ac 2c 3c 4c 5c 6c 7c 8c 9c Tc Jc Qc"
tri_lost="Ac Qd Ad Jd Kd 2d Td 3d 9d 4d 8d 5d Kh 7d 6d Qh Ah Jh 2h Qs As 9h 4h 8h 5h Qc 7h 6h 3h Th 2s 3s 4s 5s 6s 7s 8s 9s Ts Js 2c 3c 4c 5c 6c 7c 8c 9c Tc Jc Kc Ks"
out=$(printf '%s\n' "$tri_won" "$tri_lost" | "$pmrv" --solve) || fail "pmrv --solve exited $?"
[[ $(sed -n 1p <<<"$out") == $'1\twinnable\tKs '* ]] || fail "pmrv line 1: $(sed -n 1p <<<"$out")"
[[ $(sed -n 2p <<<"$out") == $'2\tnot winnable' ]] || fail "pmrv line 2: $(sed -n 2p <<<"$out")"
[[ $(sed -n 3p <<<"$out") =~ $summary && $(wc -l <<<"$out") -eq 3 ]] || fail "pmrv summary: $out"

# Won only with a waste card kept selected under later draws: the line selects one.
tri_kept="Ad 9h 7d 7s Kc Ts 4s 9s Th 6h Qc 2c 8c Ks 8s 6c 2s Js 3h Td 3c Jh 3d 7c Tc 3s 4h 5s 9d Qd 8d 6s Ac 9c Jc 5h 4c 5d Jd 6d As 8h Qs 5c Ah Kh 7h Qh Kd 4d 2h 2d"
out=$(echo "$tri_kept" | "$pmrv" --solve) || fail "pmrv --solve exited $? on the kept selection's deal"
kept_line=$'^1\twinnable\t.* s[A2-9TJQ][cdhs] '
[[ $(sed -n 1p <<<"$out") =~ $kept_line ]] ||
  fail "pmrv, the kept selection's deal: $(sed -n 1p <<<"$out")"

out=$(echo "Kc Qd" | "$pmrv" --solve)
status=$?
[[ $status -eq 1 && $(sed -n 1p <<<"$out") == $'1\terror\t2 cards instead of 52, 50 cards missing' ]] ||
  fail "pmrv with a malformed line: status $status, $out"

peaks_none="5d 9d Qd Kd 5h 9h Qh Kh 5s 8s 9s Qs Ks 5c 8c 9c Qc Kc 6d 6h 6s 6c 7d 7h 7s 7c 8d 8h Ad Ah As Ac 2d 2h 2s 2c 3d 3h 3s 3c 4d 4h 4s 4c Td Th Ts Tc Jd Jh Js Jc"
out=$(echo "$peaks_none" | "$phlvr" --solve) || fail "phlvr --solve exited $?"
[[ $(sed -n 1p <<<"$out") == $'1\tnot winnable' ]] || fail "phlvr line 1: $out"

for prog in "$pmrv" "$phlvr"; do
  out=$("$prog" --solve-random 20 --seed 4) || fail "$prog --solve-random exited $?"
  [[ $out =~ $summary && $out == "20 deals, "* ]] || fail "$prog --solve-random: $out"
done
# The real standard streams: a folder, output that cannot be written, a closed output.
err=$("$pmrv" --solve / 2>&1 >/dev/null)
status=$?
[[ $status -eq 1 && $err == "pmrv: cannot read '/': it is a folder" ]] || fail "a folder: status $status, $err"
err=$("$pmrv" --solve-random 3 --seed 1 2>&1 >/dev/full)
status=$?
[[ $status -eq 1 && $err == "pmrv: cannot write the output: No space left on device" ]] ||
  fail "/dev/full: status $status, $err"
err=$("$phlvr" --solve-random 3 --seed 1 2>&1 >&-)
status=$?
[[ $status -eq 1 && $err == "phlvr: cannot write the output"* ]] || fail "closed output: status $status, $err"
# A reader that goes away ends the run at once and quietly, by SIGPIPE as it ends
# coreutils' programs (status 141), also where the parent left SIGPIPE ignored.
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
summary_line="3 deals, 1 winnable (33.3 %, 95 % interval 6.15 to 79.23 %), mean 1.0 ms, max 2.0 ms"
# COMMAND... with its standard output a pipe that nobody reads any more; sets status.
into_closed_pipe() {
  rm -f "$tmp/fifo"
  mkfifo "$tmp/fifo"
  # Opened for both ends at once, which does not wait for a reader; then the reading end
  # is closed before the program starts.
  exec 3<>"$tmp/fifo" 4>"$tmp/fifo" 3<&-
  "$@" >&4 2>"$tmp/err"
  status=$?
  exec 4>&-
}
for sigpipe in default ignored; do
  [[ $sigpipe == ignored ]] && trap '' PIPE
  # --solve's lines outrun the pipe's buffer long before the input ends: head has gone by
  # then. 100,000 malformed lines would otherwise end with status 1.
  yes "Kc Qd" 2>/dev/null | head -n 100000 2>/dev/null | "$pmrv" --solve --jobs 2 2>"$tmp/err" | head -n 1 >"$tmp/out"
  status=${PIPESTATUS[2]}
  [[ $status -eq 141 && ! -s $tmp/err && $(cat "$tmp/out") == $'1\terror\t2 cards instead of 52, 50 cards missing' ]] ||
    fail "--solve | head -n 1 with SIGPIPE $sigpipe: status $status, $(cat "$tmp/err")"
  into_closed_pipe "$phlvr" --solve-random 3 --seed 1 --jobs 2
  [[ $status -eq 141 && ! -s $tmp/err ]] ||
    fail "--solve-random into a closed pipe with SIGPIPE $sigpipe: status $status, $(cat "$tmp/err")"
  into_closed_pipe "$pmrv" --merge <<<"$summary_line"
  [[ $status -eq 141 && ! -s $tmp/err ]] ||
    fail "--merge into a closed pipe with SIGPIPE $sigpipe: status $status, $(cat "$tmp/err")"
  trap - PIPE
done

err=$("$pmrv" --seed 1 --frob 2>&1 >/dev/null)
status=$?
[[ $status -eq 1 && $(sed -n 1p <<<"$err") == "pmrv: unknown option '--frob'" &&
  $(sed -n 2p <<<"$err") == "usage: pmrv --solve [FILE] [--jobs N]" ]] || fail "unknown option: status $status, $err"

# --deal refuses a line that is no deal before any window opens, so without a display
# too, with the reason --solve gives and status 1.
err=$("$pmrv" --deal "Kc Qd" 2>&1 >/dev/null)
status=$?
[[ $status -eq 1 && $err == "pmrv: 2 cards instead of 52, 50 cards missing" ]] || fail "--deal with a malformed line: status $status, $err"
err=$("$phlvr" --deal 2>&1 >/dev/null)
status=$?
[[ $status -eq 1 && $err == "phlvr: --deal needs a deal line" ]] || fail "--deal without a line: status $status, $err"

# A run cut into shards by GNU parallel, here as local jobs, merges to the run itself.
# GNU parallel keeps its state in a folder of its own, here one that goes with the run
# rather than ~/.parallel.
if command -v parallel >/dev/null; then
  PARALLEL_HOME=$(mktemp -d)
  export PARALLEL_HOME
  trap 'rm -rf "$PARALLEL_HOME"' EXIT
  for prog in "$pmrv" "$phlvr"; do
    whole=$("$prog" --solve-random 120 --seed 6 --jobs 1) || fail "$prog whole run exited $?"
    merged=$(parallel --will-cite -j 2 "$prog" --solve-random 120 --seed 6 --jobs 1 --shard {}/5 ::: 1 2 3 4 5 |
      "$prog" --merge) || fail "$prog shards or merge exited $?"
    [[ $merged =~ $summary && $(counts <<<"$merged") == "$(counts <<<"$whole")" ]] ||
      fail "$prog merged shards: $merged; whole run: $whole"
  done
else
  fail "GNU parallel is missing (scripts/setup.sh test installs it)"
fi
echo "PASS: both programs solve without a display"
