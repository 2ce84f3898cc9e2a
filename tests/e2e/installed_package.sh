# The Debian package, end to end: built as scripts/package builds it, without installing anything;
# dpkg-deb unpacks it into a scratch root (nothing is installed on the machine), and the unpacked
# launcher starts the game from a folder that has nothing to do with the game. The six textures load without an error line, the racked table is
# textured (its frame shows the wood instead of plain white, its cloth differs from the untextured
# cloth of the same game started where there is no Data/), and Escape in a pause ends it with exit
# code 1. Lintian finds no error in the package, desktop-file-validate accepts its desktop entry and
# man renders its manual page without a warning.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
source "$(dirname "${BASH_SOURCE[0]}")/lib_render.sh"
PROJECT_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
e2e_setup "$@"
PACKAGE_TREE=$BUILD_DIR/package-test

source "$PROJECT_ROOT/scripts/lib/common.sh"
source "$PROJECT_ROOT/scripts/lib/package.sh"

# The package is only built here: a test never installs anything (scripts/test has installed what
# the build needs). Stand-ins for the installers head the PATH and note any call, and the one of
# dpkg-query reports every package missing, as on a fresh machine.
no_install=$E2E_DIR/no-install
mkdir "$no_install"
for installer in apt-get apt sudo; do
    printf '#!/bin/sh\necho "%s $*" >>"%s/calls"\nexit 1\n' "$installer" "$no_install" >"$no_install/$installer"
done
printf '#!/bin/sh\ncase "$1" in -W | --show) exit 1 ;; esac\nexec /usr/bin/dpkg-query "$@"\n' >"$no_install/dpkg-query"
chmod +x "$no_install"/*
(PATH=$no_install:$PATH build_package "$PACKAGE_TREE") >"$BUILD_DIR/package-test.log" 2>&1 ||
    fail "building the package failed: $(tail -n 30 "$BUILD_DIR/package-test.log")"
[ ! -s "$no_install/calls" ] || fail "building the package tried to install: $(cat "$no_install/calls")"
deb=$(ls "$PACKAGE_TREE"/brellix_*.deb)
echo "package: $deb, $(stat -c %s "$deb") bytes"

root=$E2E_DIR/root
elsewhere=$E2E_DIR/elsewhere
mkdir "$root" "$elsewhere"
dpkg-deb -x "$deb" "$root"
LAUNCHER=$root/usr/games/brellix
GAME=$root/usr/libexec/brellix/brellix
DATA=$root/usr/share/games/brellix/Data
[ -x "$LAUNCHER" ] || fail "no launcher at /usr/games/brellix"
[ -x "$GAME" ] || fail "no game at /usr/libexec/brellix/brellix"

# What the package asks of the machine: the libraries the game links, none of the test tools.
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
for library in libglut libglu libgl1 libopenal1 libstdc++; do
    grep -q "$library" <<<"$depends" || fail "the package does not depend on $library"
done
grep -qE 'gtest|benchmark|xvfb|xdotool|imagemagick' <<<"$depends" && fail "the package depends on a test tool"

echo "--- lintian ---"
lintian_out=$(lintian "$deb" 2>&1) || true
echo "$lintian_out"
grep -q '^E: ' <<<"$lintian_out" && fail "lintian reports errors"

desktop_entry=$root/usr/share/applications/brellix.desktop
desktop-file-validate "$desktop_entry" || fail "desktop-file-validate rejects the desktop entry"
grep -qx 'Exec=brellix' "$desktop_entry" || fail "the desktop entry does not start the launcher"
grep -qx 'Categories=Game;.*' "$desktop_entry" || fail "the desktop entry is not in the Games category"
icon=$(grep -x 'Icon=.*' "$desktop_entry" | cut -d= -f2)
for size in 48 128 256; do
    png=$root/usr/share/icons/hicolor/${size}x$size/apps/$icon.png
    [ "$(identify -format %wx%h "$png" 2>/dev/null)" = "${size}x$size" ] || fail "no ${size}x$size icon $icon.png"
done

man_page=$root/usr/share/man/man6/brellix.6.gz
man_text=$(MANWIDTH=80 man --warnings -l "$man_page" 2>"$E2E_DIR/man-warnings") || fail "man cannot render the page"
[ ! -s "$E2E_DIR/man-warnings" ] || fail "man warns about the page: $(cat "$E2E_DIR/man-warnings")"
for section in NAME SYNOPSIS KEYS CONSOLE FILES 'EXIT STATUS'; do
    grep -qx "$section" <<<"$man_text" || fail "the manual page has no $section section"
done
grep -qE '^ +Esc +in a pause: quit' <<<"$man_text" || fail "the manual page does not list the Esc key"

# The launcher answers these two itself, from anywhere.
help=$(cd "$elsewhere" && "$LAUNCHER" --help) || fail "brellix --help failed"
grep -q '^Usage: brellix' <<<"$help" || fail "no usage in --help"
grep -qF "Textures: $DATA/" <<<"$help" || fail "--help does not say where the textures live"
grep -qE '^ +h +aiming: strike the cue ball' <<<"$help" || fail "--help does not list the keys"
grep -qE '^ +--replay FILE +play a shot file' <<<"$help" || fail "--help does not name --replay"
[ "$(cd "$elsewhere" && "$LAUNCHER" --version)" = "brellix $(dpkg-deb -f "$deb" Version)" ] ||
    fail "brellix --version does not give the package's version"

# await_table FILE: screenshots into FILE until the cloth in front of the blue spot shows green: the
# first frames after the rack may still show the black main menu.
await_table() {
    local tries=0
    until screenshot "$1" && dominates "$(world_pixel "$1" 0 -0.02625 -0.5)" 2 20; do
        tries=$((tries + 1))
        [ "$tries" -le $((E2E_TIMEOUT * 4)) ] || fail "the racked table did not appear"
        sleep 0.25
    done
}

# racked_picture PROGRAM NAME: starts PROGRAM from the unrelated folder with its output in NAME.txt,
# racks a frame, photographs the settled table into NAME.png, then pauses and leaves with Escape.
racked_picture() {
    BRELLIX_BIN=$1
    GAME_OUT=$E2E_DIR/$2.txt
    start_game "$elsewhere"
    open_practice_table
    await_table "$E2E_DIR/$2.png"
    still_screenshot "$E2E_DIR/$2.png"
    quit_from_pause
}

racked_picture "$LAUNCHER" packaged
echo "exit code from the pause: $GAME_STATUS"
[ "$GAME_STATUS" -eq 1 ] || fail "Escape in a pause did not end the game with exit code 1"
grep -q 'ERROR::' "$GAME_OUT" && fail "an error line while loading the textures"
for file in stick.bmp cloth.bmp table-frame.bmp wood-floor.bmp wall.bmp pocket.bmp; do
    grep -qx "FILENAME   :: Data/$file" "$GAME_OUT" || fail "no report of Data/$file"
done
grep -qx '>>>TEXTURE MANAGER:: ALL TEXTURES LOADED' "$GAME_OUT" || fail "the texture loading did not end"

# A shot file named by a path relative to where the launcher was started is found there, though
# the game runs in the textures' folder: this one is no shot file, and the game says so by its path.
echo '{"balls": []}' >"$elsewhere/not-a-shot.json"
printf '#!/bin/sh\nexec "%s" --replay not-a-shot.json\n' "$LAUNCHER" >"$E2E_DIR/replay-launcher"
chmod +x "$E2E_DIR/replay-launcher"
BRELLIX_BIN=$E2E_DIR/replay-launcher
GAME_OUT=$E2E_DIR/replay.txt
start_game "$elsewhere"
wait_window
wait_for_line "SHOT FILE:: CANNOT PLAY $elsewhere/not-a-shot.json: there is no \"shot\""
send_keys y
wait_for_line "STATE:: HIT_BALL"
quit_from_pause

# The same game binary from the unrelated folder, which holds no Data/: every surface untextured.
racked_picture "$GAME" plain
[ "$(grep -c '^ERROR:: loadBMPFile - opening Data/' "$GAME_OUT")" -eq 6 ] ||
    fail "the game without Data/ did not report six missing textures"

# The rail top at the side, 0.99 m from the long axis, unlit: the frame texture's dark wood, where the
# untextured rail is white.
frame=$(world_pixel "$E2E_DIR/packaged.png" 0.99 0.0105 0)
plain_frame=$(world_pixel "$E2E_DIR/plain.png" 0.99 0.0105 0)
echo "frame rail: $frame packaged, $plain_frame untextured"
[ "$(brightest "$frame")" -lt 200 ] && dominates "$frame" 1 15 || fail "the frame is not textured wood: $frame"

# A patch of cloth in front of the blue spot: green, and different from the untextured cloth
# (the felt texture both darkens and grains it) in nearly every pixel.
read -r cx cy <<<"$(project 0 -0.02625 -0.5)"
patch="40x20+$((cx - 20))+$((cy - 10))"
cloth=$(world_pixel "$E2E_DIR/packaged.png" 0 -0.02625 -0.5)
dominates "$cloth" 2 20 || fail "the cloth is not green: $cloth"
convert "$E2E_DIR/packaged.png" -crop "$patch" +repage "$E2E_DIR/cloth.png"
convert "$E2E_DIR/plain.png" -crop "$patch" +repage "$E2E_DIR/plain-cloth.png"
differing=$(compare -metric AE "$E2E_DIR/cloth.png" "$E2E_DIR/plain-cloth.png" null: 2>&1 || true)
echo "cloth at $cx,$cy: $cloth; $differing of 800 pixels differ from the untextured cloth"
[ "$differing" -gt 720 ] || fail "the cloth looks untextured ($differing of 800 pixels differ)"
echo "PASS"
