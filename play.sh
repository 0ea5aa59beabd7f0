#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Halvorin developers
# ./play.sh [PROGRAM|TITLE [ARGUMENT...]]: installs what is missing, builds and starts a
# game (default: the first of games.txt), named by its program or its title in any case,
# with the arguments given after it (./play.sh pmrv --solve). What set-up and the build
# print goes to standard error, so standard output is the program's alone.
set -euo pipefail
cd "$(dirname "$0")"
games=$(grep -v '^#' games.txt)
game=${1:-$(awk 'NR == 1 {print $1}' <<<"$games")}
read -r target dir < <(awk -v g="${game,,}" 'tolower($1) == g || tolower($3) == g {print $1, $2}' <<<"$games") ||
  { echo "usage: ./play.sh [$(awk '{print $1}' <<<"$games" | paste -sd '|') [ARGUMENT...]]" >&2; exit 2; }
scripts/setup.sh play >&2
scripts/build.sh build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DHALVORIN_TESTS=OFF >&2
# By its full path, which the program names when it cannot open a display.
exec "$PWD/build/$dir/$target" "${@:2}"
