#!/bin/sh
# Builds everything and runs every benchmark program under Wine on a virtual
# display; --short runs each figure once (a quick check that they still work).
set -e
cd "$(dirname "$0")/.."
./scripts/setup.sh
./scripts/build.sh
cd build
xvfb-run -a -s "-screen 0 1600x1000x24" sh -c '
    sh ../scripts/wine-prefix.sh
    rc=0
    for b in bin/bench_*.exe; do
        [ -e "$b" ] || continue
        echo "== $(basename "$b" .exe)"
        ./wine-emu.sh "$b" "$@" || rc=1
    done
    WINEPREFIX=$PWD/wineprefix wineserver -k 2>/dev/null || true
    exit $rc' bench "$@"
