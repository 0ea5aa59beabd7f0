#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Halvorin developers
# check-commands-in-chroot.sh RELEASE [STEP...]: runs the README's commands the way a new
# user meets them, in a copy of a fresh minimal Debian RELEASE (bookworm, trixie) made
# with debootstrap, on the source tree as a tarball would hold it (no .git). Needs root,
# debootstrap, Xvfb and xdotool. STEPs, in the order given (default: user play package):
#   user     scripts/setup.sh play as a user without sudo must stop with one line
#   play     ./play.sh pmrv must build and show a window titled Merovan (on an Xvfb outside)
#   package  scripts/package.sh must write the .deb (copied to OUT)
#   test     ./test.sh must pass
# The base system is made on the first run under /var/tmp/halvorin-chroot/base-RELEASE and
# then only copied. Logs and the package go to OUT (default
# /var/tmp/halvorin-chroot/out-RELEASE). KEEP=1 keeps the copy.
set -euo pipefail
release=$1; shift
steps=("$@")
[[ ${#steps[@]} -gt 0 ]] || steps=(user play package)
src=$(cd "$(dirname "$0")/.." && pwd)
work=/var/tmp/halvorin-chroot
base=$work/base-$release
out=${OUT:-$work/out-$release}
[[ $(id -u) -eq 0 ]] || { echo "run as root (debootstrap, chroot and mount need it)" >&2; exit 2; }
for t in Xvfb xdotool; do command -v $t >/dev/null || { echo "$t is missing" >&2; exit 2; }; done
mkdir -p "$work" "$out"

if [[ ! -x $base/usr/bin/apt-get ]]; then
  command -v debootstrap >/dev/null || apt-get install -y -qq debootstrap
  mirror=${MIRROR:-http://deb.debian.org/debian}
  echo "== debootstrap $release into $base (a few minutes)"
  debootstrap --variant=minbase "$release" "$base" "$mirror" >"$out/debootstrap.log" 2>&1 ||
    { tail -n 20 "$out/debootstrap.log" >&2; exit 1; }
fi

root=$(mktemp -d "$work/$release.XXXX")
mounts=()
xpid=
cleanup() {
  [[ -n $xpid ]] && kill "$xpid" 2>/dev/null
  for ((k = ${#mounts[@]} - 1; k >= 0; k--)); do umount -l "${mounts[k]}" 2>/dev/null || true; done
  [[ ${KEEP:-0} == 1 ]] && echo "kept $root" || rm -rf --one-file-system "$root"
}
trap cleanup EXIT
bind() { mkdir -p "$root$2"; mount "${@:3}" "$1" "$root$2"; mounts+=("$root$2"); }

echo "== copying the base system to $root"
cp -a "$base/." "$root/"
bind /dev /dev --bind
bind /dev/pts /dev/pts --bind
bind proc /proc -t proc
bind sysfs /sys -t sysfs
cp /etc/resolv.conf "$root/etc/resolv.conf"
# The tree as a release tarball holds it: the files git knows, without .git.
mkdir -p "$root/home/player/halvorin"
(cd "$src" && git ls-files -z | tar --null -T - -cf -) | tar -xf - -C "$root/home/player/halvorin"
chroot "$root" /usr/sbin/useradd --home-dir /home/player player
chroot "$root" chown -R player:player /home/player

d=90; while [[ -e /tmp/.X11-unix/X$d || -e /tmp/.X$d-lock ]]; do d=$((d + 1)); done
Xvfb ":$d" -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 & xpid=$!
for _ in $(seq 100); do DISPLAY=":$d" xdotool getmouselocation >/dev/null 2>&1 && break; sleep 0.1; done
bind /tmp/.X11-unix /tmp/.X11-unix --bind

in_tree() {
  chroot "$root" /usr/bin/env -i PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
    HOME=/root LANG=C.UTF-8 DISPLAY=":$d" /bin/sh -c "cd /home/player/halvorin && $1"
}
failures=0
fail() { echo "FAIL ($release): $*" >&2; failures=$((failures + 1)); }
for step in "${steps[@]}"; do
  echo "== $release: $step"
  case $step in
    user)
      status=0
      chroot --userspec=player:player "$root" /usr/bin/env -i PATH=/usr/bin:/bin HOME=/home/player \
        /bin/sh -c 'cd /home/player/halvorin && scripts/setup.sh play' >"$out/user.log" 2>&1 || status=$?
      cat "$out/user.log"
      [[ $status -ne 0 ]] && grep -q 'run this command as root, or install sudo' "$out/user.log" ||
        fail "setup.sh as a user without sudo: status $status"
      ;;
    play)
      in_tree './play.sh pmrv' >"$out/play.log" 2>&1 &
      pid=$!
      win=$(DISPLAY=":$d" timeout 3600 xdotool search --sync --onlyvisible --name '^Merovan$' 2>/dev/null | head -n 1) || true
      if [[ -n $win ]]; then
        echo "PASS ($release): ./play.sh pmrv showed the window Merovan"
        DISPLAY=":$d" xdotool windowfocus --sync "$win" key Escape 2>/dev/null || true
      else
        fail "./play.sh pmrv showed no window"; tail -n 30 "$out/play.log" >&2
      fi
      sleep 2; kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true
      ;;
    package)
      if in_tree 'scripts/package.sh' >"$out/package.log" 2>&1; then
        cp "$root"/home/player/halvorin/build-pkg/halvorin_*.deb "$out/"
        echo "PASS ($release): scripts/package.sh wrote $(basename "$out"/halvorin_*.deb)"
      else
        fail "scripts/package.sh"; tail -n 30 "$out/package.log" >&2
      fi
      ;;
    test)
      if in_tree './test.sh' >"$out/test.log" 2>&1; then
        echo "PASS ($release): ./test.sh"; grep -E 'tests passed|tests failed' "$out/test.log"
      else
        fail "./test.sh"; grep -E 'tests passed|tests failed|Failed|\*\*\*' "$out/test.log" >&2
      fi
      ;;
    *) echo "unknown step $step" >&2; exit 2 ;;
  esac
done
exit $((failures > 0))
