#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Halvorin developers
# check-commands-in-chroot.sh RELEASE [STEP...]: runs the README's commands the way a new
# user meets them, in a copy of a fresh minimal Debian RELEASE (bookworm, trixie) made
# with debootstrap, on the source tree as a tarball would hold it (no .git). Needs root,
# debootstrap, Xvfb and xdotool. STEPs, in the order given (default: all, in this order):
#   user         scripts/setup.sh play as a user without sudo must stop with one line
#   make         scripts/setup.sh, then CMake's default generator (Unix Makefiles) and
#                its default build: `cmake -S . -B b && cmake --build b`
#   play         ./play.sh pmrv must build and show a window titled Merovan (on an Xvfb
#                outside)
#   package      scripts/package.sh must write the source package and the .deb, with the
#                test suite run by the package build and lintian clean (copied to OUT)
#   autopkgtest  the package's own tests (debian/tests) against the .deb, in a second fresh
#                copy that has nothing but what the tests pull in
#   test         ./test.sh must pass and leave nothing in the home folder
# The base system is made on the first run under /var/tmp/halvorin-chroot/base-RELEASE and
# then only copied. Logs and the packages go to OUT (default
# /var/tmp/halvorin-chroot/out-RELEASE); nothing is written outside the chroot copies and
# OUT. JOBS (default 6) caps the builds' parallel jobs; DEB_BUILD_OPTIONS (nocheck, say)
# goes to the package build. KEEP=1 keeps the copies.
set -euo pipefail
release=$1; shift
steps=("$@")
[[ ${#steps[@]} -gt 0 ]] || steps=(user make play package autopkgtest test)
src=$(cd "$(dirname "$0")/.." && pwd)
work=/var/tmp/halvorin-chroot
base=$work/base-$release
out=${OUT:-$work/out-$release}
jobs=${JOBS:-6}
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

roots=() mounts=() xpid=
cleanup() {
  [[ -n $xpid ]] && kill "$xpid" 2>/dev/null
  for ((k = ${#mounts[@]} - 1; k >= 0; k--)); do umount -l "${mounts[k]}" 2>/dev/null || true; done
  for r in "${roots[@]}"; do
    [[ ${KEEP:-0} == 1 ]] && echo "kept $r" || rm -rf --one-file-system "$r"
  done
  rm -f "$work/display.$$"
}
trap cleanup EXIT
bind() { mkdir -p "$1$3"; mount "${@:4}" "$2" "$1$3"; mounts+=("$1$3"); }
# new_root: a fresh copy of the base system, its path in $root.
new_root() {
  root=$(mktemp -d "$work/$release.XXXX")
  roots+=("$root")
  echo "== copying the base system to $root"
  cp -a "$base/." "$root/"
  bind "$root" /dev /dev --bind
  bind "$root" /dev/pts /dev/pts --bind
  bind "$root" proc /proc -t proc
  bind "$root" sysfs /sys -t sysfs
  bind "$root" /tmp/.X11-unix /tmp/.X11-unix --bind
  cp /etc/resolv.conf "$root/etc/resolv.conf"
}

# The X server picks a free display itself and writes its number.
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$work/display.$$" >/dev/null 2>&1 & xpid=$!
for _ in $(seq 100); do [[ -s $work/display.$$ ]] && break; sleep 0.1; done
d=$(head -n 1 "$work/display.$$")
[[ -n $d ]] || { echo "Xvfb did not start" >&2; exit 1; }
for _ in $(seq 100); do DISPLAY=":$d" xdotool getmouselocation >/dev/null 2>&1 && break; sleep 0.1; done

new_root
tree=$root
# The tree as a release tarball holds it: the files git knows, without .git.
mkdir -p "$tree/home/player/halvorin"
(cd "$src" && git ls-files -z | tar --null -T - -cf -) | tar -xf - -C "$tree/home/player/halvorin"
chroot "$tree" /usr/sbin/useradd --home-dir /home/player player
chroot "$tree" chown -R player:player /home/player

# run_in ROOT DIR COMMAND [VARIABLE=VALUE...]: the command in DIR of that copy, as root.
run_in() {
  local r=$1 dir=$2 command=$3; shift 3
  chroot "$r" /usr/bin/env -i PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
    HOME=/root LANG=C.UTF-8 CMAKE_BUILD_PARALLEL_LEVEL="$jobs" \
    DEB_BUILD_OPTIONS="${DEB_BUILD_OPTIONS:+$DEB_BUILD_OPTIONS }parallel=$jobs" \
    "$@" /bin/sh -c "cd $dir && $command"
}
# The README's commands see the X server outside; the package's tests start their own.
in_tree() { run_in "$tree" /home/player/halvorin "$1" DISPLAY=":$d"; }
failures=0
fail() { echo "FAIL ($release): $*" >&2; failures=$((failures + 1)); }
echo "== $release on $(nproc) cores (builds with $jobs jobs), display :$d"
for step in "${steps[@]}"; do
  echo "== $release: $step"
  started=$SECONDS
  case $step in
    user)
      status=0
      chroot --userspec=player:player "$tree" /usr/bin/env -i PATH=/usr/bin:/bin HOME=/home/player \
        /bin/sh -c 'cd /home/player/halvorin && scripts/setup.sh play' >"$out/user.log" 2>&1 || status=$?
      cat "$out/user.log"
      [[ $status -ne 0 ]] && grep -q 'run this command as root, or install sudo' "$out/user.log" ||
        fail "setup.sh as a user without sudo: status $status"
      ;;
    make)
      if in_tree 'scripts/setup.sh && cmake -S . -B b && cmake --build b' >"$out/make.log" 2>&1; then
        generator=$(sed -n 's/^CMAKE_GENERATOR:INTERNAL=//p' "$tree/home/player/halvorin/b/CMakeCache.txt")
        echo "PASS ($release): scripts/setup.sh, then cmake -S . -B b && cmake --build b ($generator)"
      else
        fail "scripts/setup.sh, then cmake -S . -B b && cmake --build b"; tail -n 30 "$out/make.log" >&2
      fi
      rm -rf "$tree/home/player/halvorin/b"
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
      # What the README says comes next, with the programs where the build put them.
      if in_tree 'echo "Kc Qd Ad Jd Kd 2d Td 3d 9d 4d 8d 5d Kh 7d 6d Qh Ah Jh 2h Th 3h 9h 4h 8h 5h Ks 7h 6h As 2s 3s 4s 5s 6s 7s 8s 9s Ts Js Qs Ac 2c 3c 4c 5c 6c 7c 8c 9c Tc Jc Qc" | ./play.sh pmrv --solve' \
        >"$out/play-solve.log" 2>"$out/play-solve.err" && [[ $(head -n 1 "$out/play-solve.log") == 1$'\t'winnable$'\t'* ]]; then
        echo "PASS ($release): ./play.sh pmrv --solve answered: $(cat "$out/play-solve.log")"
      else
        fail "./play.sh pmrv --solve"; tail -n 10 "$out/play-solve.log" "$out/play-solve.err" >&2
      fi
      ;;
    package)
      rm -f "$out"/halvorin_*
      status=0
      in_tree 'scripts/package.sh' >"$out/package.log" 2>&1 || status=$?
      # What was written is kept, for autopkgtest too, though lintian may have failed it.
      cp "$tree"/home/player/halvorin/build-pkg/halvorin_* "$out/" 2>/dev/null || true
      cp "$tree"/home/player/halvorin/build-pkg/build.log "$out/package-build.log" 2>/dev/null || true
      if [[ $status -eq 0 ]]; then
        echo "PASS ($release): scripts/package.sh wrote $(cd "$out" && ls halvorin_*.{deb,dsc} | paste -sd ' ')"
        grep -E '^(100% tests passed|[0-9]+% tests passed|Total Test time)' "$out/package-build.log" || true
        sed -n '/^lintian\|^appstreamcli/,$p' "$out/package.log"
      else
        fail "scripts/package.sh"; tail -n 40 "$out/package.log" >&2
      fi
      ;;
    autopkgtest)
      debs=("$out"/halvorin_*.deb) dscs=("$out"/halvorin_*.dsc)
      [[ -f ${debs[0]} && -f ${dscs[0]} ]] || { fail "no package in $out to test (step package first)"; continue; }
      # dpkg-source, from dpkg-dev, unpacks the source package for its tests.
      new_root
      mkdir -p "$root/srv/pkg"
      cp "$out"/halvorin_*.{deb,dsc} "$out"/halvorin_*.tar.* "$root/srv/pkg/"
      run_in "$root" / 'apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends autopkgtest dpkg-dev' \
        >"$out/autopkgtest-setup.log" 2>&1 || { fail "installing autopkgtest"; tail "$out/autopkgtest-setup.log" >&2; continue; }
      status=0
      run_in "$root" /srv/pkg "autopkgtest --output-dir /srv/pkg/results $(basename "${debs[0]}") $(basename "${dscs[0]}") -- null" \
        >"$out/autopkgtest.log" 2>&1 || status=$?
      sed -n '/^@@@@@@@@@@@@@@@@@@@@ summary/,$p' "$out/autopkgtest.log"
      if [[ $status -eq 0 ]]; then
        echo "PASS ($release): autopkgtest"
      else
        fail "autopkgtest exited $status (log: $out/autopkgtest.log)"
      fi
      ;;
    test)
      before=$(chroot "$tree" find /root | sort)
      if in_tree './test.sh' >"$out/test.log" 2>&1; then
        echo "PASS ($release): ./test.sh"; grep -E 'tests passed|tests failed' "$out/test.log"
      else
        fail "./test.sh"; grep -E 'tests passed|tests failed|Failed|\*\*\*' "$out/test.log" >&2
      fi
      left=$(comm -13 <(echo "$before") <(chroot "$tree" find /root | sort))
      [[ -z $left ]] || fail "./test.sh left in the home folder: $left"
      ;;
    *) echo "unknown step $step" >&2; exit 2 ;;
  esac
  echo "== $release: $step took $((SECONDS - started)) s"
done
exit $((failures > 0))
