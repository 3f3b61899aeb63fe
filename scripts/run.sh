#!/bin/sh
# Builds the screener and runs it in the stand-in host terminal.
set -e
cd "$(dirname "$0")/.."
./scripts/setup.sh
./scripts/build.sh
cd build
sh ../scripts/wine-prefix.sh
if [ -n "$DISPLAY" ]; then
    exec ./wine-emu.sh bin/tqHost.exe "$@"
fi
echo "No display: running on a virtual one (the host writes build/bin/screenshot.png when asked: tqHost.exe --send screenshot FILE)."
exec xvfb-run -a -s "-screen 0 1600x1000x24" ./wine-emu.sh bin/tqHost.exe "$@"
