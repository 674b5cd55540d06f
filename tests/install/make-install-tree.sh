#!/bin/sh
# make-install-tree.sh <build folder> <prefix>: a fresh `cmake --install` of the build into the
# prefix, as a user installs it.
set -eu
rm -rf "$2"
cmake --install "$1" --prefix "$2"
