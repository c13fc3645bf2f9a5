#!/usr/bin/env bash
# Builds the project with Clang's AddressSanitizer and UndefinedBehaviorSanitizer, after checking
# the layers of the tree, and runs every test once: each test program whole, its tests in
# one process in a shuffled order (scripts/test-whole.sh), which also finds a test that
# leans on another's leftovers. `-jN` sets how many programs run at once (twice the cores
# unless given). Any other arguments go to ctest instead, which runs each test in a
# process of its own (for example: -L runtime, -R Campaign). Each step prints its wall
# time. Clang compiles this build so that every source, the tests' too, meets both
# compilers in CI at no extra cost: GCC compiles the test programs in Release
# (scripts/release-tests.sh), and the game itself (scripts/run.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/phases.sh
scripts/setup.sh
scripts/check-layers.sh
build=${OVIX_TEST_BUILD_DIR:-build/sanitize}
# Let ccache share objects between checkouts in different folders (CI clones afresh).
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=true
phase "sanitized: configure" \
  cmake -S . -B "$build" -G Ninja -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DOVIX_SANITIZE=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo -DOVIX_WERROR=ON >/dev/null
phase "sanitized: build" cmake --build "$build" --parallel "$(nproc)"
split_test_arguments "$@"
if ((${#ctest_arguments[@]})); then
  phase "sanitized: tests" ctest --test-dir "$build" --output-on-failure --parallel "$(nproc)" "$@"
else
  phase "sanitized: tests, whole programs shuffled" scripts/test-whole.sh "${whole[@]}" "$build"
fi
