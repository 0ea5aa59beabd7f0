#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Halvorin developers
# ./play.sh [pmrv|phlvr]: installs what is missing, builds and starts a game (default pmrv).
set -euo pipefail
cd "$(dirname "$0")"
game=${1:-pmrv}
case $game in
  pmrv|merovan|Merovan) target=pmrv dir=triangle ;;
  phlvr|halvorin|Halvorin) target=phlvr dir=peaks ;;
  *) echo "usage: ./play.sh [pmrv|phlvr]" >&2; exit 2 ;;
esac
scripts/setup.sh play
scripts/build.sh build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DHALVORIN_TESTS=OFF
exec "build/$dir/$target"
