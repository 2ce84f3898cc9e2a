# Shared helpers of the end-to-end tests: a private X server, the real game binary, real key events.
# Every wait polls for a condition and gives up after a bound, so a test never depends on timing.
# Usage in a test: source lib.sh; e2e_setup "$@"; start_game; wait_window; send_keys y; ...

set -euo pipefail

source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/lib/xvfb.sh"

E2E_TIMEOUT=${E2E_TIMEOUT:-60}

fail() {
    echo "FAIL: $*"
    if [ -n "${GAME_OUT:-}" ] && [ -f "$GAME_OUT" ]; then
        echo "--- game output ---"
        cat "$GAME_OUT"
    fi
    # What the game and the X server said on their error streams: the only trace of a game that
    # never got as far as its window.
    local log
    for log in "${E2E_DIR:-}/stderr.txt" "${E2E_DIR:-}/xvfb.log"; do
        if [ -s "$log" ]; then
            echo "--- $(basename "$log") ---"
            tail -n 40 "$log"
        fi
    done
    exit 1
}

e2e_cleanup() {
    [ -n "${GAME_PID:-}" ] && kill "$GAME_PID" 2>/dev/null || true
    stop_private_xvfb
    [ -n "${E2E_DIR:-}" ] && rm -rf "$E2E_DIR"
}

# e2e_setup BRELLIX_BINARY BUILD_DIR: starts a private Xvfb and prepares a scratch directory.
e2e_setup() {
    BRELLIX_BIN=$1
    BUILD_DIR=$2
    E2E_DIR=$(mktemp -d)
    GAME_OUT=$E2E_DIR/stdout.txt
    # The files the game keeps (options, a match left, records, shot files) stay in the scratch folder.
    export XDG_CONFIG_HOME=$E2E_DIR/config XDG_DATA_HOME=$E2E_DIR/data
    trap e2e_cleanup EXIT
    start_private_xvfb "$E2E_DIR" || fail "no private X server"
}

# start_game [DATA_DIR_PARENT]: runs the game from the build directory (or the given directory),
# its standard output into a file, where the game writes out every line as it ends it, so that the
# test can read the lines while it runs.
start_game() {
    local workdir=${1:-$BUILD_DIR}
    (cd "$workdir" && exec "$BRELLIX_BIN" >"$GAME_OUT" 2>"$E2E_DIR/stderr.txt") &
    GAME_PID=$!
}

# wait_window: sets WID to the game window's id once it exists.
wait_window() {
    WID=$(timeout "$E2E_TIMEOUT" xdotool search --sync --name '^BRELLIX$' 2>/dev/null | head -n1) ||
        fail "no window titled BRELLIX appeared"
    [ -n "$WID" ] || fail "no window titled BRELLIX appeared"
}

# open_practice_table: once the started game's window and main menu are up, 'y' racks the practice
# table; returns when the game is aiming at it (WID set).
open_practice_table() {
    wait_window
    wait_for_line "STATE:: MAIN_MENU"
    send_keys y
    wait_for_line "STATE:: HIT_BALL"
}

# The listing 'y' prints while aiming: every ball's position, the cue ball's last.
BALLS=22
LISTING="(\[[^]]*\]){$BALLS}"

# cue_ball LINE: the last position of a listing, that of the cue ball, as "x y z".
cue_ball() {
    grep -oE '\[[^]]*\]' <<<"$1" | sed -n "${BALLS}p" | tr -d '[]'
}

# send_keys KEY...: real key events to the game window (xdotool key names: y less greater Escape).
send_keys() {
    xdotool key --window "$WID" "$@" 2>/dev/null || true
}

# repeat_key KEY COUNT: the key COUNT times, in one run of key events.
repeat_key() {
    local keys=() i
    for ((i = 0; i < $2; i++)); do keys+=("$1"); done
    send_keys "${keys[@]}"
}

# wait_for_output GREP_FLAG PATTERN COUNT: waits until at least COUNT whole lines of the game's output
# match PATTERN (-F: a fixed text, -E: an extended regular expression).
wait_for_output() {
    local flag=$1 pattern=$2 count=$3 waited=0
    while [ "$(grep -cx "$flag" -- "$pattern" "$GAME_OUT" 2>/dev/null || true)" -lt "$count" ]; do
        kill -0 "$GAME_PID" 2>/dev/null || fail "the game ended before printing '$pattern'"
        waited=$((waited + 1))
        [ "$waited" -le $((E2E_TIMEOUT * 20)) ] || fail "the game did not print '$pattern' ($count times)"
        sleep 0.05
    done
}

# wait_for_line TEXT [COUNT]: waits until the game has printed the exact line TEXT at least COUNT times.
wait_for_line() {
    wait_for_output -F "$1" "${2:-1}"
}

# wait_for_exit: waits for the game to end and sets GAME_STATUS to its exit code.
wait_for_exit() {
    local waited=0
    while kill -0 "$GAME_PID" 2>/dev/null; do
        waited=$((waited + 1))
        [ "$waited" -le $((E2E_TIMEOUT * 20)) ] || fail "the game did not end"
        sleep 0.05
    done
    GAME_STATUS=0
    wait "$GAME_PID" || GAME_STATUS=$?
    GAME_PID=
}

# quit_from_pause: 'p' pauses the game and Escape on the pause screen ends it; returns once it has
# ended, GAME_STATUS set.
quit_from_pause() {
    send_keys p
    wait_for_line "STATE:: PAUSE"
    send_keys Escape
    wait_for_exit
}

# screenshot FILE: the game window as a PNG.
screenshot() {
    import -window "$WID" "$1" 2>/dev/null || fail "cannot take a screenshot"
}

# pixel FILE X Y: prints "r,g,b" of one pixel of a screenshot.
pixel() {
    convert "$1" -format "%[fx:int(255*p{$2,$3}.r+.5)],%[fx:int(255*p{$2,$3}.g+.5)],%[fx:int(255*p{$2,$3}.b+.5)]" info:
}

# red_pixels FILE X Y W H: how many pixels of the rectangle are clearly red (the game's text colour).
red_pixels() {
    convert "$1" -crop "$4x$5+$2+$3" +repage -fx '(r>0.6 && g<0.3 && b<0.3) ? 1 : 0' \
        -format '%[fx:round(mean*w*h)]' info:
}

# light_pixels FILE X Y W H: how many pixels of the rectangle are nearly white.
light_pixels() {
    convert "$1" -crop "$4x$5+$2+$3" +repage -fx '(r>0.6 && g>0.6 && b>0.6) ? 1 : 0' \
        -format '%[fx:round(mean*w*h)]' info:
}

# await_red FILE X Y W H MIN: takes screenshots into FILE until the rectangle holds more than MIN red
# pixels (the first frames may not be drawn yet when a state line appears); fails after the bound.
await_red() {
    local tries=0
    while :; do
        screenshot "$1"
        [ "$(red_pixels "$1" "$2" "$3" "$4" "$5")" -gt "$6" ] && return 0
        tries=$((tries + 1))
        [ "$tries" -le $((E2E_TIMEOUT * 4)) ] || fail "nothing red appeared at $2,$3 ($4x$5)"
        sleep 0.25
    done
}

# wait_for_pattern REGEX [COUNT]: like wait_for_line, for lines matching the extended regular
# expression REGEX as a whole (for a line that follows output written without a line end).
wait_for_pattern() {
    wait_for_output -E "$1" "${2:-1}"
}

# count_swaps: the game started next counts its buffer swaps into $SWAPS (the preloaded swap
# counter); start_game, then `unset LD_PRELOAD` so that nothing else the test runs is counted.
count_swaps() {
    SWAP_COUNTER=$BUILD_DIR/tools/libbrellix_swap_counter.so
    SWAPS=$E2E_DIR/swaps
    [ -f "$SWAP_COUNTER" ] || fail "no swap counter at $SWAP_COUNTER"
    export LD_PRELOAD=$SWAP_COUNTER BRELLIX_SWAP_COUNT_FILE=$SWAPS
}

# swaps: the frames drawn so far.
swaps() { [ -s "$SWAPS" ] && sed 's/^0*//; s/^$/0/' "$SWAPS" || echo 0; }

# wait_for_frames MORE_THAN: waits until more than that many frames have been drawn.
wait_for_frames() {
    local waited=0
    while [ "$(swaps)" -le "$1" ]; do
        waited=$((waited + 1))
        [ "$waited" -le $((E2E_TIMEOUT * 20)) ] || fail "no frame drawn after $1"
        sleep 0.05
    done
}
