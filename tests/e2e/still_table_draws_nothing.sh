# A still table costs no frames: aiming with nothing moving draws nothing over two seconds, and the
# first key draws again. Frames are counted by the swap counter preloaded into the real game.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
e2e_setup "$@"

SWAP_COUNTER=$BUILD_DIR/tools/libbrellix_swap_counter.so
SWAPS=$E2E_DIR/swaps
[ -f "$SWAP_COUNTER" ] || fail "no swap counter at $SWAP_COUNTER"
export LD_PRELOAD=$SWAP_COUNTER BRELLIX_SWAP_COUNT_FILE=$SWAPS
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

start_game
unset LD_PRELOAD
wait_window
wait_for_line "STATE:: MAIN_MENU"
send_keys y
wait_for_line "STATE:: HIT_BALL"
# The rack's frames come within a frame period or two of its state line: wait until half a second
# passes without a frame (a game that never stops drawing fails here, at the bound).
waited=0
until
    settled=$(swaps)
    sleep 0.5
    [ "$(swaps)" -eq "$settled" ]
do
    waited=$((waited + 1))
    [ "$waited" -le $((E2E_TIMEOUT * 2)) ] || fail "frames never stop on a still table"
done
still=$(swaps)
sleep 2
after=$(swaps)
echo "frames over two seconds of a still table: $((after - still))"
[ "$after" -eq "$still" ] || fail "$((after - still)) frames drawn over two seconds of a still table"

send_keys w
wait_for_frames "$after"
echo "a key drew again: $(($(swaps) - after)) frames"
echo "PASS"
