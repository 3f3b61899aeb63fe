#!/bin/sh
# Prepares the build's Wine prefix; run from build/ (through wine-emu.sh).
# Safe to run again.
./wine-emu.sh wineboot -u >/dev/null 2>&1 || true
# Wine draws the window frames itself, so owner-drawn captions show.
./wine-emu.sh reg add 'HKCU\Software\Wine\X11 Driver' /v Decorated /t REG_SZ /d N /f >/dev/null 2>&1 || true
# The system's caption, menu and message fonts take the language's character
# set (as they do on a Chinese system), so that the Chinese texts of captions
# and toolbars have their glyphs: a LOGFONTW of 8 pt "MS Shell Dlg" with
# DEFAULT_CHARSET, in normal and bold weight.
face=$(printf '%s%080d' 4D00530020005300680065006C006C00200044006C006700 0)
normal=F5FFFFFF000000000000000000000000900100000000000100000022$face
bold=F5FFFFFF000000000000000000000000BC0200000000000100000022$face
key='HKCU\Control Panel\Desktop\WindowMetrics'
./wine-emu.sh reg add "$key" /v CaptionFont /t REG_BINARY /d "$bold" /f >/dev/null 2>&1 || true
for v in IconFont MenuFont MessageFont SmCaptionFont StatusFont; do
    ./wine-emu.sh reg add "$key" /v $v /t REG_BINARY /d "$normal" /f >/dev/null 2>&1 || true
done
