# Shared by play.sh and test.sh: installs missing Debian packages, or says how to.
set -eu

repo_root() { cd "$(dirname "$0")/.." && pwd; }

# Packages every build needs; later platform layers add theirs here.
BUILD_PACKAGES="g++ cmake ninja-build pkg-config libsdl2-dev libsdl2-ttf-dev libgl-dev libpng-dev fonts-dejavu-core"
TEST_PACKAGES="libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth libgl1-mesa-dri"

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
