#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Halvorin developers
# check-deb-in-chroot.sh DEB [BASE]: installs the package into a fresh Debian system
# and starts both games there the way its games menu would. Needs root, debootstrap,
# Xvfb, xdotool, xprop and ImageMagick.
#
# BASE is a minimal `debootstrap $RELEASE` tree (RELEASE bookworm, Debian 12, unless set;
# default /var/tmp/halvorin-chroot/base-RELEASE);
# it is made on the first run, from the mirror this machine's apt uses (or $MIRROR), and
# then only copied, so every check starts from an untouched system. Inside the copy
# nothing but the package and what apt pulls in for it is installed
# (--no-install-recommends): the X server and xdotool run outside, the chroot sees the
# server through a bind mount of /tmp/.X11-unix. For each game it checks the menu entry
# (in the games category, with English and German names, its Exec found in /usr/games on
# an ordinary user's PATH), starts that Exec line as a new user through a login shell,
# checks that a window appears with the game's title and with the class the menu entry
# names, and that Esc ends the program with status 0; it saves a screenshot of each to
# OUT (default /var/tmp/halvorin-chroot/shots). KEEP=1 keeps the copy.
set -euo pipefail
deb=$(realpath "$1")
work=/var/tmp/halvorin-chroot
release=${RELEASE:-bookworm}
base=${2:-$work/base-$release}
out=${OUT:-$work/shots}
mkdir -p "$work"
[[ $(id -u) -eq 0 ]] || { echo "run as root (debootstrap, chroot and mount need it)" >&2; exit 2; }
for t in Xvfb xdotool xprop import; do command -v $t >/dev/null || { echo "$t is missing" >&2; exit 2; }; done

if [[ ! -x $base/usr/bin/apt-get ]]; then
  command -v debootstrap >/dev/null || apt-get install -y -qq debootstrap
  # Some of these files may not exist.
  mirror=${MIRROR:-$( (cat /etc/apt/sources.list /etc/apt/sources.list.d/*.{list,sources} 2>/dev/null || true) |
    awk '$1 ~ /^(deb|URIs:)$/ && $2 ~ /^https?:/ && $2 !~ /-security/ { print $2; exit }')}
  [[ -n $mirror ]] || { echo "no Debian mirror in /etc/apt; set MIRROR" >&2; exit 2; }
  echo "== debootstrap $release into $base (a few minutes)"
  debootstrap --variant=minbase "$release" "$base" "$mirror" >"$work.debootstrap.log" 2>&1 ||
    { tail -n 20 "$work.debootstrap.log" >&2; exit 1; }
fi

root=$(mktemp -d "$work/root.XXXX")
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
cp "$deb" "$root/tmp/"
in_root() { chroot "$root" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin DEBIAN_FRONTEND=noninteractive "$@"; }

echo "== apt-get install ./$(basename "$deb")"
in_root apt-get update -qq
in_root apt-get install -y -qq --no-install-recommends "/tmp/$(basename "$deb")" >"$root/tmp/apt.log" 2>&1 ||
  { cat "$root/tmp/apt.log" >&2; exit 1; }
tail -n 3 "$root/tmp/apt.log"
in_root dpkg -L halvorin | grep -E '^/usr/(games|share/(applications|metainfo|man/man6))/.'
# A player, not root: root's PATH has no /usr/games.
in_root useradd --create-home player

# The X server picks a free display itself and writes its number.
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$root/tmp/display" >/dev/null 2>&1 & xpid=$!
for _ in $(seq 100); do [[ -s $root/tmp/display ]] && break; sleep 0.1; done
d=$(head -n 1 "$root/tmp/display")
[[ -n $d ]] || { echo "Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$d"
for _ in $(seq 100); do xdotool getmouselocation >/dev/null 2>&1 && break; sleep 0.1; done
bind /tmp/.X11-unix /tmp/.X11-unix --bind
mkdir -p "$out"

failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
# Each command replaces the one before (chroot, env, the login shell's exec), so the
# game keeps the process id that was started.
as_player=(chroot --userspec=player:player "$root" /usr/bin/env -i HOME=/home/player USER=player
  DISPLAY=":$d" XDG_RUNTIME_DIR=/tmp LANG=C.UTF-8 /bin/sh -lc)
# PROGRAM:TITLE of every game in games.txt.
mapfile -t games < <(awk '!/^#/ && NF {print $1 ":" $3}' "$(dirname "$0")/../games.txt")
for game in "${games[@]}"; do
  prog=${game%%:*} title=${game#*:}
  desktop=$root/usr/share/applications/io.github.halvorin.$title.desktop
  entry() { sed -n "s/^$1=//p" "$desktop"; }
  [[ ";$(entry Categories)" == *";Game;"* ]] || fail "$desktop is not in the games category"
  for k in Name 'Name\[de\]' GenericName 'GenericName\[de\]'; do
    [[ -n $(entry "$k") ]] || fail "$desktop has no ${k//\\/}"
  done
  echo "menu: $(entry Name) ($(entry GenericName)); German: $(entry 'Name\[de\]') ($(entry 'GenericName\[de\]'))"
  exec_line=$(entry Exec)
  found=$("${as_player[@]}" "command -v ${exec_line%% *}") || true
  [[ $found == "/usr/games/$prog" ]] || fail "the menu's Exec '$exec_line' finds '$found', not /usr/games/$prog"

  "${as_player[@]}" "exec $exec_line" >"$root/tmp/$prog.log" 2>&1 &
  pid=$!
  win=$(timeout 20 xdotool search --sync --onlyvisible --pid "$pid" --name . 2>/dev/null | head -n 1) || true
  name=${win:+$(xdotool getwindowname "$win")}
  if [[ $name != "$title" ]]; then
    echo "FAIL: $prog showed no window titled $title (got '${name}')" >&2
    cat "$root/tmp/$prog.log" >&2
    kill "$pid" 2>/dev/null; failures=$((failures + 1)); continue
  fi
  # The menu entry must name the window's class, or shells cannot tie the two together.
  wm_class=$(xprop -id "$win" WM_CLASS | sed -n 's/.*, "\(.*\)"$/\1/p')
  if [[ $(sed -n 's/^StartupWMClass=//p' "$desktop") != "$wm_class" ]]; then
    echo "FAIL: the window's class is '$wm_class', not the StartupWMClass of $desktop" >&2
    failures=$((failures + 1))
  fi
  sleep 1
  geometry=$(xdotool getwindowgeometry "$win" | sed -n 's/.*Geometry: //p')
  import -window "$win" "$out/$prog.png"
  xdotool windowfocus --sync "$win" 2>/dev/null; xdotool key Escape
  for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  if kill -0 "$pid" 2>/dev/null; then
    echo "FAIL: Esc did not end $prog" >&2; kill "$pid"; failures=$((failures + 1)); continue
  fi
  status=0; wait "$pid" || status=$?
  if [[ $status -ne 0 ]]; then
    echo "FAIL: $prog ended with status $status" >&2; cat "$root/tmp/$prog.log" >&2
    failures=$((failures + 1)); continue
  fi
  echo "PASS: /usr/games/$prog from the package showed a $geometry window titled '$name'" \
    "of class '$wm_class' and Esc ended it with status 0; screenshot $out/$prog.png"
done
[[ -d $root/home/player/.local/share/Halvorin ]] ||
  echo "NOTE: no data folder ~/.local/share/Halvorin for the new player after both games ran"
exit $((failures > 0))
