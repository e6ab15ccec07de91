#!/bin/sh
# Builds everything under the sanitizers and runs the whole test suite. Before it, the fuzz build runs
# each fuzz target for BRIVANTIX_FUZZ_SECONDS (3 unless set; 0 leaves the fuzz build out), so that
# the test suite's summary still ends the output; a finding fails the run all the same.
. "$(dirname "$0")/common.sh"
cd "$(repo_root)"
fuzz_seconds=${BRIVANTIX_FUZZ_SECONDS:-3}
if [ "$fuzz_seconds" -gt 0 ]; then
  ensure_packages $BUILD_PACKAGES $TEST_PACKAGES $FUZZ_PACKAGES
else
  ensure_packages $BUILD_PACKAGES $TEST_PACKAGES
fi
cmake --preset ci >/dev/null
cmake --build --preset ci -j "$(build_jobs)"
fuzz_status=0
if [ "$fuzz_seconds" -gt 0 ]; then
  cmake --preset fuzz >/dev/null
  cmake --build --preset fuzz -j "$(build_jobs)"
  run_fuzzers "$fuzz_seconds" || fuzz_status=1
fi
# The backend tests open a real window; without a display they get a virtual one, drawn by
# Mesa's software renderer.
if [ -z "${DISPLAY:-}" ] && command -v xvfb-run >/dev/null 2>&1; then
  LIBGL_ALWAYS_SOFTWARE=1 xvfb-run -a -s "-screen 0 1280x720x24" ctest --preset ci "$@"
else
  ctest --preset ci "$@"
fi
exit "$fuzz_status"
