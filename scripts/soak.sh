#!/usr/bin/env bash
# The long soak runs, by hand, in a release build of the test programs (CI runs each
# soak test in its short form under the sanitizers):
#   OVIX_BATTLES        simulated battles, each with its invariants checked every frame and
#                       played again in a process of its own for its hash (default 10000)
#   OVIX_RELAY_BATTLES  two-process battles through the lossy relay (default 200)
#   OVIX_SOAK_FRAMES    frames of the headless game round its screens, its resident
#                       memory kept flat after warm-up (default 100000)
# A count of 0 skips that soak. Each step prints its wall time.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/phases.sh
scripts/setup.sh
build=${OVIX_SOAK_BUILD_DIR:-build/soak}
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=true
phase "soak: configure" \
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DOVIX_BUILD_BENCHMARKS=OFF -DOVIX_WERROR=ON >/dev/null
phase "soak: build" cmake --build "$build" --parallel "${OVIX_SOAK_JOBS:-$(nproc)}" \
  --target tools_battlesim_tests game_frontend_soak_tests

battles=${OVIX_BATTLES:-10000}
relayed=${OVIX_RELAY_BATTLES:-200}
frames=${OVIX_SOAK_FRAMES:-100000}
status=0
if ((battles > 0)); then
  OVIX_BATTLES=$battles phase "soak: $battles simulated battles" \
    "$build/tests/tools/battlesim/tools_battlesim_tests" \
    --gtest_filter='BattleSimTest.EverySeedReachesAResultWithinTheCapKeepingItsInvariants' || status=1
fi
if ((relayed > 0)); then
  OVIX_RELAY_BATTLES=$relayed phase "soak: $relayed two-process battles through the relay" \
    "$build/tests/tools/battlesim/tools_battlesim_tests" \
    --gtest_filter='TwoDeviceBattleTest.SeedAfterSeedThroughTheRelayEndsAlikeOnBothDevices' || status=1
fi
if ((frames > 0)); then
  OVIX_SOAK_FRAMES=$frames phase "soak: $frames frames round the screens" \
    "$build/tests/game/frontend/game_frontend_soak_tests" \
    --gtest_filter='MemorySoakTest.RoundAfterRound*' || status=1
fi
exit "$status"
