#!/bin/sh
# check-version-source.sh <source folder> <scratch folder>: the project's version is read from
# res/version.txt, and configuring fails, saying why, when the description's versions disagree
# or are malformed. Each case configures a tiny project that includes cmake/Version.cmake over an
# edited copy of the description.
set -eu
source=$1
scratch=$2
fail() { echo "FAIL: $*" >&2; exit 1; }

# configure <sed edit of version.txt>: configures the tiny project; prints what cmake printed.
configure() {
    rm -rf "$scratch"
    mkdir -p "$scratch/cmake" "$scratch/res"
    cp "$source/cmake/Version.cmake" "$scratch/cmake/"
    sed "$1" "$source/res/version.txt" >"$scratch/res/version.txt"
    cat >"$scratch/CMakeLists.txt" <<'END'
cmake_minimum_required(VERSION 3.25)
include(cmake/Version.cmake)
project(VersionProbe VERSION ${QUORVEL_VERSION} LANGUAGES NONE)
message(STATUS "project version ${PROJECT_VERSION}")
END
    cmake -S "$scratch" -B "$scratch/build" 2>&1
}

# expect_failure <case> <sed edit> <words the error must hold>
expect_failure() {
    if output=$(configure "$2"); then fail "$1: configuring succeeded"; fi
    printf '%s\n' "$output" | tr -s ' \n' '  ' | grep -q "$3" || fail "$1: the error does not say '$3': $output"
}

output=$(configure "") || fail "the unchanged description does not configure: $output"
version=$(sed -n 's/^FileVersion *= *\([0-9.]*\)$/\1/p' "$source/res/version.txt")
printf '%s\n' "$output" | grep -q "project version $version" || fail "project version is not $version: $output"

expect_failure "product version differs" 's/^ProductVersion *= [0-9].*/ProductVersion = 1.0.0.1/' \
    "FileVersion $version and ProductVersion 1.0.0.1 differ"
expect_failure "three numbers" 's/^FileVersion *= [0-9].*/FileVersion = 1.0.0/' "FileVersion '1.0.0' is not four numbers"
expect_failure "no file version" '/^FileVersion *= [0-9]/d' "exactly one unquoted 'FileVersion"
expect_failure "two file versions" '/^FileVersion *= [0-9]/p' "exactly one unquoted 'FileVersion.*found 2"
echo "version: $version from res/version.txt; disagreeing or malformed versions stop the configure"
