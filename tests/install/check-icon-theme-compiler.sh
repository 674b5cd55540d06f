#!/bin/sh
# check-icon-theme-compiler.sh <IconThemeCompiler> <icon file> <16-pixel art> <scratch folder>:
# the tool that draws the theme icons refuses bad input with a message that names what is wrong,
# exits with a failure and leaves no picture behind.
set -eu
tool=$1
icon=$2
art=$3
scratch=$4
fail() { echo "FAIL: $*" >&2; exit 1; }
rm -rf "$scratch"
mkdir -p "$scratch"
head -c 100 "$icon" >"$scratch/cut.ico"

# expect_refusal <case> <words the message must hold> <arguments...>
expect_refusal() {
    case_name=$1
    words=$2
    shift 2
    if message=$("$tool" "$@" 2>&1); then fail "$case_name: accepted"; fi
    printf '%s\n' "$message" | grep -qF -- "$words" || fail "$case_name: the message does not say '$words': $message"
    [ ! -e "$scratch/out.png" ] || fail "$case_name: left $scratch/out.png behind"
}

expect_refusal "no arguments" "usage: IconThemeCompiler"
expect_refusal "a size not shown" "icon size '48': expected one of 32, 64, 128, 256" "$icon" "$scratch/out.png" 48
expect_refusal "a size that is no number" "icon size '64px'" "$icon" "$scratch/out.png" 64px
expect_refusal "no such icon file" "cannot open $scratch/none.ico: No such file or directory" "$scratch/none.ico" "$scratch/out.png" 64
expect_refusal "a cut icon file" "$scratch/cut.ico" "$scratch/cut.ico" "$scratch/out.png" 64
expect_refusal "an output that cannot be written" "cannot write $scratch/no/out.png: No such file or directory" \
    "$icon" "$scratch/no/out.png" 64

expect_refusal "art at a size not drawn" "icon size '32': expected one of 16, 24, 48" --art "$art" "$scratch/out.png" 32
expect_refusal "art of another size" "a row of art has 16 characters, expected 24" --art "$art" "$scratch/out.png" 24
expect_refusal "an icon file as art" "$icon, line 1, column 1: unknown character" --art "$icon" "$scratch/out.png" 16

"$tool" "$icon" "$scratch/out.png" 128 || fail "a good icon file is refused"
"$tool" --art "$art" "$scratch/out.png" 16 || fail "good art is refused"
echo "IconThemeCompiler refuses bad sizes, missing, cut and unwritable files and bad art, each with its message"
