#!/bin/sh
# Builds everything under the sanitizers and runs the whole test suite.
. "$(dirname "$0")/common.sh"
cd "$(repo_root)"
ensure_packages $BUILD_PACKAGES $TEST_PACKAGES
cmake --preset ci >/dev/null
cmake --build --preset ci -j "$(build_jobs)"
ctest --preset ci "$@"
