#!/bin/sh
# Builds everything under the sanitizers and runs the whole test suite.
. "$(dirname "$0")/common.sh"
cd "$(repo_root)"
ensure_packages $BUILD_PACKAGES $TEST_PACKAGES
cmake --preset ci >/dev/null
cmake --build --preset ci -j "$(build_jobs)"
# The backend tests open a real window; without a display they get a virtual one, drawn by
# Mesa's software renderer.
if [ -z "${DISPLAY:-}" ] && command -v xvfb-run >/dev/null 2>&1; then
  LIBGL_ALWAYS_SOFTWARE=1 xvfb-run -a -s "-screen 0 1280x720x24" ctest --preset ci "$@"
else
  ctest --preset ci "$@"
fi
