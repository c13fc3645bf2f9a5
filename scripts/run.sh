#!/usr/bin/env bash
# Builds the program in release mode and runs it on the demo content. Extra arguments
# go to the program (--help lists them).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/release-build.sh ovix-game
exec "${OVIX_RUN_BUILD_DIR:-build/release}/platform/linux/ovix-game" "$@"
