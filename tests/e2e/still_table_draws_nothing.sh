# A still table costs no frames: aiming with nothing moving draws nothing over two seconds, and the
# first key draws again. Frames are counted by the swap counter preloaded into the real game.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
e2e_setup "$@"

count_swaps

start_game
unset LD_PRELOAD
open_practice_table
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
