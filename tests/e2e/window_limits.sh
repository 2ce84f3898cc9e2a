# The window never grows past what the renderer can draw: a -geometry far too large or made of
# garbage still opens the designed 800x600 window, and a window stretched to the X limit of
# 32767x32767 while aiming is cut down to the renderer's limit while the game plays on.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
e2e_setup "$@"

# start_with_geometry GEOMETRY: the game from the build directory with -geometry GEOMETRY.
start_with_geometry() {
    (cd "$BUILD_DIR" && exec stdbuf -oL "$BRELLIX_BIN" -geometry "$1" >"$GAME_OUT" 2>"$E2E_DIR/stderr.txt") &
    GAME_PID=$!
}

# size_of WID: "WIDTHxHEIGHT" of the window.
size_of() {
    xdotool getwindowgeometry "$1" | sed -n 's/^ *Geometry: //p'
}

# stop_game: ends the game and waits until its window is gone, so that the next game's is the
# only one by that name.
stop_game() {
    kill "$GAME_PID" 2>/dev/null || true
    wait "$GAME_PID" 2>/dev/null || true
    GAME_PID=
    local waited=0
    while xdotool search --name '^BRELLIX$' >/dev/null 2>&1; do
        waited=$((waited + 1))
        [ "$waited" -le $((E2E_TIMEOUT * 20)) ] || fail "the window outlived the game"
        sleep 0.05
    done
}

for geometry in 40000x40000 garbage; do
    start_with_geometry "$geometry"
    open_practice_table
    size=$(size_of "$WID")
    echo "-geometry $geometry: the window is $size"
    [ "$size" = 800x600 ] || fail "-geometry $geometry gave a window of $size"
    kill -0 "$GAME_PID" 2>/dev/null || fail "the game ended with -geometry $geometry"
    stop_game
done

start_game
open_practice_table
xdotool windowsize "$WID" 32767 32767 2>/dev/null || fail "cannot resize the window"
# The game shrinks the window itself: wait until it has.
waited=0
while :; do
    size=$(size_of "$WID")
    width=${size%x*} height=${size#*x}
    [ "$width" -lt 32767 ] && [ "$height" -lt 32767 ] && break
    kill -0 "$GAME_PID" 2>/dev/null || fail "the game ended in a 32767x32767 window"
    waited=$((waited + 1))
    [ "$waited" -le $((E2E_TIMEOUT * 20)) ] || fail "the window stayed $size"
    sleep 0.05
done
echo "stretched to 32767x32767, the window became $size"
[ "$width" -le 16384 ] && [ "$height" -le 16384 ] || fail "the window is $size, past any renderer's limit"
# Back to the designed size, the game still aims and answers keys.
xdotool windowsize "$WID" 800 600 2>/dev/null || fail "cannot resize the window back"
send_keys y
wait_for_pattern '(\[[^]]*\])+'
kill -0 "$GAME_PID" 2>/dev/null || fail "the game ended after the resize"
echo "PASS"
