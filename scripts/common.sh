# Shared by play.sh and test.sh: installs missing Debian packages, or says how to.
set -eu

repo_root() { cd "$(dirname "$0")/.." && pwd; }

# Packages every build needs; later platform layers add theirs here.
BUILD_PACKAGES="g++ cmake ninja-build pkg-config libsdl2-dev libsdl2-ttf-dev libgl-dev libpng-dev libsdl2-image-dev libharfbuzz-dev fonts-dejavu-core fonts-roboto-unhinted nlohmann-json3-dev libbullet-dev"
# locales-all: a comma-decimal locale, so the text tests check that numbers ignore it.
TEST_PACKAGES="libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth libgl1-mesa-dri locales-all"
# The fuzz targets: Clang and its libFuzzer and sanitizer runtimes.
FUZZ_PACKAGES="clang-14 libclang-rt-14-dev"

ensure_packages() {
  missing=""
  for pkg in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
      missing="$missing $pkg"
    fi
  done
  [ -z "$missing" ] && return 0
  if [ "$(id -u)" -eq 0 ]; then
    echo "Installing:$missing"
    DEBIAN_FRONTEND=noninteractive apt-get update -q
    DEBIAN_FRONTEND=noninteractive apt-get install -y -q $missing
  else
    echo "Missing Debian packages. Run this once, then try again:" >&2
    echo "  sudo apt-get install -y$missing" >&2
    exit 1
  fi
}

build_jobs() { nproc 2>/dev/null || echo 4; }

# One fuzz target on a copy of its seeds in $3/$1 for $2 seconds; the folder keeps the log, and
# whatever the target found in found/.
fuzz_one() {
  name=$1
  work=$3/$1
  mkdir -p "$work/corpus" "$work/found" "$work/tmp"
  cp "fuzz/corpus/$name/"* "$work/corpus/"
  dict=""
  [ -f "fuzz/dictionaries/$name.dict" ] && dict="-dict=fuzz/dictionaries/$name.dict"
  # TMPDIR holds the target's save folder.
  TMPDIR="$work/tmp" ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    "build/fuzz/fuzz/fuzz_$name" -max_total_time="$2" -timeout=10 -print_final_stats=1 \
    -artifact_prefix="$work/found/" $dict "$work/corpus" >"$work/log" 2>&1
}

# Runs every target of the fuzz build at once for $1 seconds, each on a copy of its seeds so the
# committed corpus stays as it is. Fails when any target found a crash, leak, hang or sanitizer
# report, and says where its input and log are.
run_fuzzers() {
  # The targets' save folders flush every write to storage, which on a memory file system costs
  # nothing.
  base=/dev/shm
  [ -d "$base" ] && [ -w "$base" ] || base=${TMPDIR:-/tmp}
  runs=$(mktemp -d "$base/brivantix-fuzz.XXXXXX")
  for seeds in fuzz/corpus/*/; do
    name=$(basename "$seeds")
    fuzz_one "$name" "$1" "$runs" &
    echo $! >"$runs/$name.pid"
  done
  passed=0
  failed=0
  for seeds in fuzz/corpus/*/; do
    name=$(basename "$seeds")
    pid=$(cat "$runs/$name.pid")
    rm "$runs/$name.pid"
    if wait "$pid"; then
      passed=$((passed + 1))
      echo "fuzz_$name: $(sed -n 's/^stat::number_of_executed_units: *//p' "$runs/$name/log") inputs, nothing found"
      rm -rf "${runs:?}/$name"
    else
      failed=$((failed + 1))
      echo "fuzz_$name FOUND SOMETHING; its input and log are in $runs/$name:" >&2
      grep -m1 -A12 -E '^==[0-9]+==ERROR|^SUMMARY|runtime error|broken promise|ALARM|out-of-memory|deadly signal' \
        "$runs/$name/log" >&2 || tail -n 20 "$runs/$name/log" >&2
      grep -E '^Base64:' "$runs/$name/log" >&2 || true
    fi
  done
  echo "fuzz: $passed passed, $failed failed"
  [ "$failed" -eq 0 ] && rm -rf "$runs"
  [ "$failed" -eq 0 ]
}
