#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Halvorin developers
# ./play.sh [PROGRAM|TITLE]: installs what is missing, builds and starts a game (default:
# the first of games.txt), named by its program or its title in any case.
set -euo pipefail
cd "$(dirname "$0")"
games=$(grep -v '^#' games.txt)
game=${1:-$(awk 'NR == 1 {print $1}' <<<"$games")}
read -r target dir < <(awk -v g="${game,,}" 'tolower($1) == g || tolower($3) == g {print $1, $2}' <<<"$games") ||
  { echo "usage: ./play.sh [$(awk '{print $1}' <<<"$games" | paste -sd '|')]" >&2; exit 2; }
scripts/setup.sh play
scripts/build.sh build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DHALVORIN_TESTS=OFF
exec "build/$dir/$target"
