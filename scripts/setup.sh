#!/bin/sh
# Installs what the build and the tests need on a Debian machine; safe to run again.
set -e
need=""
have() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "ok installed"; }
if ! dpkg --print-foreign-architectures | grep -qx i386; then
    dpkg --add-architecture i386
    updated=""
fi
for p in g++-mingw-w64-i686-posix wine wine32:i386 xvfb cmake make libboost-dev googletest fonts-wqy-microhei python3; do
    have "$p" || need="$need $p"
done
if [ -n "$need" ]; then
    SUDO=""
    [ "$(id -u)" -eq 0 ] || SUDO=sudo
    $SUDO apt-get update -q
    DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -q $need
fi
