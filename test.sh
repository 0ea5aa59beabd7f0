#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Halvorin developers
# ./test.sh: installs what is missing, then builds and runs the whole test suite twice:
# a plain build, and one with AddressSanitizer and UndefinedBehaviorSanitizer, both with
# warnings as errors. Then the solvers' command line runs under ThreadSanitizer.
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh test

# The benchmarks are built too, not run, so that they keep compiling.
scripts/build.sh build-test -DCMAKE_BUILD_TYPE=RelWithDebInfo -DHALVORIN_BENCHMARKS=ON \
  -DHALVORIN_WERROR=ON
ctest --test-dir build-test --output-on-failure -j2

# Qt keeps some allocations for the life of the process, which leak detection would
# report at exit; everything else the sanitizers find fails the run.
export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
scripts/build.sh build-asan -DCMAKE_BUILD_TYPE=Debug -DHALVORIN_SANITIZE=ON -DHALVORIN_LINT=OFF \
  -DHALVORIN_WERROR=ON
ctest --test-dir build-asan --output-on-failure -j2

# The searching threads of --jobs are our own code. The solvers' command line test runs
# --solve, --solve-random and --shard on several threads under ThreadSanitizer, built as a
# contributor or a packager would build with it (no warnings as errors), and only that.
export TSAN_OPTIONS=halt_on_error=1:suppressions=$PWD/tests/tsan-qt.supp
cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_FLAGS=-fsanitize=thread -DHALVORIN_LINT=OFF >/dev/null
cmake --build build-tsan --target tst_solvercommand
ctest --test-dir build-tsan --output-on-failure -R '^tst_solvercommand$'
