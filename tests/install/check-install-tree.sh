#!/bin/sh
# check-install-tree.sh <prefix> <source folder> <generated folder>: the installed files are
# exactly those listed in installed-files.txt; the desktop entries and the metainfo pass the
# distribution's validators without a warning; each small icon size is the art drawn for it, and
# each larger one the program's icon scaled by whole pixels; each command leads to its program;
# the metainfo release is the version in res/version.txt; the installed README is the user's page,
# doc/user/README.md; and every picture that it shows is installed where its link leads.
set -eu
prefix=$1
source=$2
generated=$3
fail() { echo "FAIL: $*" >&2; exit 1; }

expected=$(cat "$source/tests/install/installed-files.txt")
found=$(cd "$prefix" && find . -type f -o -type l | sed 's|^\./||' | LC_ALL=C sort)
[ "$found" = "$expected" ] ||
    fail "installed files differ from tests/install/installed-files.txt:
$(printf '%s\n' "$expected" >"$prefix.expected"; printf '%s\n' "$found" | diff "$prefix.expected" - || true)"

# The commands, as the desktop entries start them, are links to the programs under their own names.
for command in quorvel:Quorvel quorvel-nothing:Nothing; do
    link="$prefix/bin/${command%%:*}"
    [ -L "$link" ] || fail "$link is not a link to the program"
    [ "$(realpath "$link")" = "$(realpath "$prefix/libexec/quorvel/${command#*:}")" ] ||
        fail "$link leads to $(readlink "$link"), not to libexec/quorvel/${command#*:}"
done

for entry in "$prefix"/share/applications/*.desktop; do
    report=$(desktop-file-validate "$entry" 2>&1) || fail "desktop-file-validate rejects $entry: $report"
    [ -z "$report" ] || fail "desktop-file-validate on $entry says: $report"
done

version=$(sed -n 's/^[[:space:]]*FileVersion[[:space:]]*=[[:space:]]*\([0-9.]*\)[[:space:]]*$/\1/p' "$source/res/version.txt")
for metainfo in "$prefix"/share/metainfo/*.metainfo.xml; do
    report=$(appstreamcli validate --pedantic --no-net "$metainfo" 2>&1) || fail "appstreamcli rejects $metainfo: $report"
    # Judged: cid-contains-uppercase-letter. The id is reverse-DNS, its last part the program's
    # name as it is written, and it is also the name of the desktop entry, of the icon and of the
    # windows' desktop file and class: renaming it would make the desktop lose what it keeps of
    # the program (a pinned launcher, a favourite); and the desktop entry format's own rules ask for
    # the name after the domain in CamelCase (its example: org.example.FooViewer), while a
    # desktop application's metainfo id must be its desktop entry's. The tag is pedantic.
    if printf '%s\n' "$report" | grep '^[A-Z]: ' | grep -qv ' cid-contains-uppercase-letter '; then
        fail "appstreamcli on $metainfo says: $report"
    fi
    grep -q "<release version=\"$version\"" "$metainfo" ||
        fail "$metainfo does not name release $version, the version in res/version.txt"
    # Each screenshot is a picture of the release's source tree, as the project's site publishes
    # it, and the package holds it too.
    images=$(sed -n 's|.*<image type="source">\(.*\)</image>.*|\1|p' "$metainfo")
    [ -n "$images" ] || fail "$metainfo has no screenshot"
    for image in $images; do
        path=${image#https://quorvel.org/releases/$version/}
        [ "$path" != "$image" ] || fail "$metainfo: $image is not under https://quorvel.org/releases/$version/"
        [ -f "$source/$path" ] || fail "$metainfo: $image names $path, which the source tree lacks"
        cmp -s "$source/$path" "$prefix/share/doc/quorvel/screenshots/$(basename "$path")" ||
            fail "$metainfo: the package does not hold $path as share/doc/quorvel/screenshots/$(basename "$path")"
    done
done

docs="$prefix/share/doc/quorvel"
sed 's|(\.\./screenshots/|(screenshots/|g' "$source/doc/user/README.md" | cmp -s - "$docs/README.md" ||
    fail "the installed README is not the user's page, doc/user/README.md, with its pictures beside it"
links=$(sed -n 's/.*!\[[^]]*\](\([^)]*\)).*/\1/p' "$docs/README.md")
[ -n "$links" ] || fail "the installed README shows no picture"
for link in $links; do
    [ -f "$docs/$link" ] || fail "the installed README shows $link, which is not installed beside it"
done

# The art drawn for a small size, read here apart from the build's tools: as an X pixmap, whose
# rows are the art's own rows and whose colour table is the art's legend.
art_picture() {
    side=$(grep -v '^#' "$1" | grep -c .)
    {
        echo '/* XPM */'
        echo 'static char *art[] = {'
        echo "\"$side $side 17 1\","
        echo '". c None",'
        printf '"%s c #%s",\n' K 000000 M 800000 E 008000 O 808000 N 000080 P 800080 T 008080 S C0C0C0 \
            G 808080 R FF0000 L 00FF00 Y FFFF00 B 0000FF F FF00FF C 00FFFF W FFFFFF
        grep -v '^#' "$1" | grep . | sed 's/.*/"&",/'
        echo '};'
    } | convert xpm:- png:-
}

# Each PNG of the sizes drawn apart must be exactly its art; each larger one exactly its size and
# equal, pixel for pixel, to the program's icon file scaled by whole pixels: every art pixel a
# square block, nothing smoothed.
check_icons() {
    id=$1
    art=$2
    for side in 16 24 48; do
        png="$prefix/share/icons/hicolor/${side}x${side}/apps/$id.png"
        size=$(identify -format '%wx%h' "$png")
        [ "$size" = "${side}x${side}" ] || fail "$png is $size, expected ${side}x${side}"
        differing=$(art_picture "$source/res/icons/$art-$side.art" | compare -metric AE - "$png" null: 2>&1 || true)
        [ "$differing" = 0 ] || fail "$png differs in $differing pixels from res/icons/$art-$side.art"
    done
    for side in 32 64 128 256; do
        png="$prefix/share/icons/hicolor/${side}x${side}/apps/$id.png"
        size=$(identify -format '%wx%h' "$png")
        [ "$size" = "${side}x${side}" ] || fail "$png is $size, expected ${side}x${side}"
        differing=$(convert "$generated/$art.ico" -sample "${side}x${side}" png:- |
            compare -metric AE - "$png" null: 2>&1 || true)
        [ "$differing" = 0 ] || fail "$png differs in $differing pixels from $art.ico scaled by whole pixels"
    done
}
check_icons org.quorvel.Quorvel flask
check_icons org.quorvel.Nothing skyline
echo "install tree: $(printf '%s\n' "$found" | wc -l) files as listed, entries, metainfo and icons valid"
