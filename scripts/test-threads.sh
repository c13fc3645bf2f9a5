#!/usr/bin/env bash
# Builds the test programs of the code that uses threads (threads and locks, the task
# queue and its producers, the sound loader, the host-name resolver) with ThreadSanitizer
# and runs them, each whole in one process in a shuffled order (scripts/test-whole.sh).
# `-jN` sets how many programs run at once; any other arguments go to ctest instead, which
# runs each test in a process of its own. Each step prints its wall time.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/phases.sh
scripts/setup.sh
build=${OVIX_TSAN_BUILD_DIR:-build/tsan}
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=true
phase "thread checks: configure" \
  cmake -S . -B "$build" -G Ninja -DOVIX_TSAN=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DOVIX_BUILD_BENCHMARKS=OFF -DOVIX_WERROR=ON >/dev/null
programs=(engine_core_tests engine_audio_tests engine_net_tests engine_net_lan_tests)
phase "thread checks: build" cmake --build "$build" --parallel "$(nproc)" --target "${programs[@]}"
split_test_arguments "$@"
if ((${#ctest_arguments[@]})); then
  # Only those programs are built: the label keeps ctest to their tests.
  phase "thread checks: tests" ctest --test-dir "$build" --output-on-failure --parallel "$(nproc)" \
    -L '^engine-(core|audio|net)$' "${ctest_arguments[@]}"
else
  phase "thread checks: tests, whole programs shuffled" \
    scripts/test-whole.sh "${whole[@]}" "$build" "${programs[@]}"
fi
