#!/bin/sh
# Shows every screen prefab alone (data/Prefabs/Screens/**/*.json) through `brivantix --prefab`,
# and tiles the screenshots with their names into one PNG: build/contact-sheet.png unless named.
# Without a display it runs under a virtual one. A prefab that fails to render is named, the sheet
# holds the rest, and the script exits 1.
. "$(dirname "$0")/common.sh"
self="$(cd "$(dirname "$0")" && pwd)/$(basename "$0")"
case ${1:-} in
  "") out="$(repo_root)/build/contact-sheet.png" ;;
  /*) out=$1 ;;
  *) out="$PWD/$1" ;;
esac
ensure_packages $BUILD_PACKAGES
export LIBGL_ALWAYS_SOFTWARE=1
# Pictures only: no sound device, and none of its warnings in the logs.
export SDL_AUDIODRIVER=dummy
if [ -z "${DISPLAY:-}" ]; then
  ensure_packages xvfb xauth libgl1-mesa-dri
  exec xvfb-run -a -s "-screen 0 1280x720x24" "$self" "$out"
fi
cd "$(repo_root)"
cmake --preset release >/dev/null
cmake --build --preset release -j "$(build_jobs)" --target brivantix brivantix_contact_sheet

prefabs=${BRIVANTIX_RESOURCES:-data}/Prefabs
work=$(mktemp -d "${TMPDIR:-/tmp}/brivantix-sheet.XXXXXX")
trap 'rm -rf "$work"' EXIT
find "$prefabs/Screens" -name '*.json' 2>/dev/null | sort >"$work/prefabs"
: >"$work/failed"
mkdir -p "$work/shots"
while IFS= read -r file; do
  name=${file#"$prefabs/"}
  name=${name%.json}
  mkdir -p "$work/shots/$(dirname "$name")"
  # What the quit saves goes to a throwaway folder, never the player's.
  if ! ./build/release/app/brivantix --prefab "$name" --frames 30 --screenshot "$work/shots/$name.png" \
      --data-folder "$work/saves" >"$work/log" 2>&1 </dev/null; then
    echo "$name did not render:" >&2
    sed 's/^/  /' "$work/log" >&2
    echo "$name" >>"$work/failed"
  fi
done <"$work/prefabs"
if [ ! -s "$work/prefabs" ]; then
  echo "There are no screen prefabs in $prefabs/Screens." >&2
  exit 1
fi
status=0
mkdir -p "$(dirname "$out")"
if [ -z "$(find "$work/shots" -name '*.png')" ]; then
  echo "No screen prefab rendered; $out is left as it was." >&2
  status=1
elif ./build/release/tools/brivantix_contact_sheet "$out" "$work/shots"; then
  echo "Wrote $out with $(($(wc -l <"$work/prefabs") - $(wc -l <"$work/failed"))) screens."
else
  status=1
fi
if [ -s "$work/failed" ]; then
  echo "Not on the sheet: $(tr '\n' ' ' <"$work/failed")" >&2
  status=1
fi
exit "$status"
