#!/bin/sh
# The generator on a demo board: writes the board into build/demo (anew on every run), runs
# tly there, then shows two of the screens it wrote as a caller would see them.
#   tools/demo.sh [BUILD_DIR]     (default build/release; `make demo` builds the programs first)
# In a terminal tly shows its status screen and tlyview the screens, each waiting for Enter at
# its prompt; without one both print plain lines.
set -eu

root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-build/release}
case $build in
  /*) ;;
  *) build=$root/$build ;;
esac

tly=$build/generator/tly
tlyview=$build/viewer/tlyview
mkboard=$build/tools/mkboard
for program in "$tly" "$tlyview" "$mkboard"; do
  if [ ! -x "$program" ]; then
    echo "demo: $program is missing; build it first (make)" >&2
    exit 1
  fi
done

demo=$root/build/demo
rm -rf "$demo"
"$mkboard" "$demo" --users 60 --seed 7
if [ ! -f "$demo/TLY.CFG" ]; then
  echo "demo: mkboard wrote no board into $demo" >&2
  exit 1
fi

cd "$demo"
"$tly" TLY.CFG

if [ -t 1 ]; then
  "$tlyview" SCREENS/TLY_CALL.ANS SCREENS/TLY_SYST.AVT
else
  "$tlyview" --text SCREENS/TLY_CALL.ANS SCREENS/TLY_SYST.AVT
fi
