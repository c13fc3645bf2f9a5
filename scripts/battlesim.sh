#!/usr/bin/env bash
# Builds the battle simulator in release mode and runs it on the demo content. Extra
# arguments go to the simulator (--help lists them).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/release-build.sh ovix-battlesim
exec "${OVIX_RUN_BUILD_DIR:-build/release}/tools/battlesim/ovix-battlesim" "$@"
