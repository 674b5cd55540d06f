#!/bin/sh
# check-package.sh <scratch folder> <source folder> <version>: the package that make-package.sh
# built has the expected control fields, holds under /usr exactly the installed files, and
# lintian, at every level down to its pedantic and informational tags, finds nothing in it but
# the tags judged below.
set -eu
scratch=$1
source=$2
version=$3
fail() { echo "FAIL: $*" >&2; exit 1; }
deb=$(ls "$scratch"/*.deb)

field() { dpkg-deb -f "$deb" "$1"; }
expect_field() {
    value=$(field "$1")
    [ "$value" = "$2" ] || fail "$1 is '$value', expected '$2'"
}
expect_field Package quorvel
expect_field Version "$version"
expect_field Architecture "$(dpkg --print-architecture)"
expect_field Recommends "qt6-wayland, qt6-translations-l10n"
[ -n "$(field Maintainer)" ] && [ -n "$(field Description)" ] || fail "Maintainer or Description is empty"

# The linker's needs, from the libraries, and what is loaded at run time without it.
depends=$(field Depends | tr -d ' ' | tr ',' '\n' | sed 's/(.*//')
for needed in libqt6widgets6 libqt6gui6 libqt6core6 libstdc++6 libc6 qt6-qpa-plugins fonts-liberation fonts-unifont; do
    printf '%s\n' "$depends" | grep -qx "$needed" || fail "Depends lacks $needed: $(field Depends)"
done

expected=$(sed 's|^|usr/|' "$source/tests/install/installed-files.txt")
contents=$(dpkg-deb -c "$deb" | grep -v '^d' | awk '{print $6}' | sed 's|^\./||' | LC_ALL=C sort)
[ "$contents" = "$expected" ] || fail "the package holds other files than the install tree:
$(printf '%s\n' "$expected" >"$scratch/expected"; printf '%s\n' "$contents" | diff "$scratch/expected" - || true)"

# The tags that lintian may report, each judged harmless here:
# - spelling-error-in-binary (installe): no word of ours; the compiler builds the start-up
#   message's " is not installed" from a 16-byte piece, " is not installe", and a last "d",
#   and lintian reads the piece as a word.
judged='spelling-error-in-binary installe installer'
# lintian leaves a file of its own in the temporary folder: it gets one that goes with the test.
lintian_temporary=$(mktemp -d)
trap 'rm -rf "$lintian_temporary"' EXIT
report=$(TMPDIR=$lintian_temporary lintian --pedantic --display-info --tag-display-limit 0 "$deb" 2>&1 | grep -v '^running with root privileges' || true)
# Whether a tag and what follows it begin with a judged line.
is_judged() {
    while IFS= read -r pattern; do
        case "$1" in "$pattern" | "$pattern "*) return 0 ;; esac
    done <<EOF
$judged
EOF
    return 1
}
unjudged=$(printf '%s\n' "$report" | grep '^[A-Z]: ' | while read -r level package tag rest; do
    is_judged "$tag $rest" || echo "$level $package $tag $rest"
done)
[ -z "$unjudged" ] || fail "lintian reports tags that are not judged here:
$unjudged"
[ -z "$report" ] || printf 'lintian, judged tags only:\n%s\n' "$report"
echo "package: $(basename "$deb") with its fields and files, lintian's tags all judged"
