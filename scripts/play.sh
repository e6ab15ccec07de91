#!/bin/sh
# Builds the game and starts it. Extra arguments go to the game.
. "$(dirname "$0")/common.sh"
cd "$(repo_root)"
ensure_packages $BUILD_PACKAGES
cmake --preset release >/dev/null
cmake --build --preset release -j "$(build_jobs)"
exec ./build/release/app/brivantix "$@"
