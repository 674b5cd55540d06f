#!/bin/sh
# make-package.sh <build folder> <scratch folder>: builds the Debian package of the build into the
# scratch folder with cpack, as a packager does, and unpacks it into <scratch>/unpacked without
# installing anything on the machine.
set -eu
rm -rf "$2"
mkdir -p "$2"
cpack -G DEB -B "$2" --config "$1/CPackConfig.cmake"
set -- "$2"/*.deb "$2"
[ $# -eq 2 ] || { echo "FAIL: expected one package, cpack made: $*" >&2; exit 1; }
dpkg-deb -x "$1" "$2/unpacked"
