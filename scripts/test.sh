#!/bin/sh
# Builds everything and runs every test under Wine on a virtual display.
set -e
cd "$(dirname "$0")/.."
./scripts/setup.sh
./scripts/build.sh
cd build
# One virtual display and one Wine prefix for the whole run; the programs run
# one after another, since windows of parallel programs would take focus and
# activation from each other.
xvfb-run -a -s "-screen 0 1600x1000x24" sh -c '
    sh ../scripts/wine-prefix.sh
    # Without a window manager no window waits for one.
    ./wine-emu.sh reg add "HKCU\\Software\\Wine\\X11 Driver" /v Managed /t REG_SZ /d N /f >/dev/null 2>&1 || true
    ctest --output-on-failure "$@"; rc=$?
    WINEPREFIX=$PWD/wineprefix wineserver -k 2>/dev/null || true
    exit $rc' ctest "$@"
