# A hidden window draws nothing, and the game goes on behind it: a shot struck while the window is
# shown still ends, with aiming back, while the window is unmapped. Frames are counted by the swap
# counter preloaded into the real game. The pause and resume keys sent after the unmap reach the game
# after it has learnt that the window is hidden (the X server delivers events in order), so from
# their state lines on no frame may be drawn until the window is mapped again.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
e2e_setup "$@"

count_swaps

start_game
unset LD_PRELOAD
open_practice_table
# A still table draws nothing once its first frames are up, and they may all be drawn before the
# count is read: a key that changes the picture is what makes the next frame sure to come.
shown=$(swaps)
send_keys greater
wait_for_frames "$shown"
echo "frames while shown: more than $shown"

# A harder shot than the default, so that it is still rolling when the window goes.
send_keys greater greater greater greater h
wait_for_line "STATE:: ANIMATION"
xdotool windowunmap --sync "$WID" 2>/dev/null || fail "cannot unmap the window"
send_keys p p
wait_for_line "STATE:: PAUSE"
wait_for_line "STATE:: ANIMATION" 2
hidden=$(swaps)
echo "frames when the game knew the window was hidden: $hidden"

wait_for_line "STATE:: HIT_BALL" 2
states=$(grep -oE 'STATE:: [A-Z_]+$' "$GAME_OUT" | tr '\n' ' ')
echo "states: $states"
[ "$states" = "STATE:: INIT STATE:: MAIN_MENU STATE:: NEW_GAME STATE:: HIT_BALL STATE:: ANIMATION STATE:: PAUSE STATE:: ANIMATION STATE:: HIT_BALL " ] ||
    fail "the shot did not end behind the hidden window"
# The game prints nothing else on its own, so a key whose state line comes back marks a point after
# the end of the shot: still no frame.
send_keys p
wait_for_line "STATE:: PAUSE" 2
echo "frames after the shot ended behind the hidden window: $(swaps)"
[ "$(swaps)" -eq "$hidden" ] || fail "$(($(swaps) - hidden)) frames drawn while the window was hidden"

xdotool windowmap --sync "$WID" 2>/dev/null || fail "cannot map the window again"
wait_for_frames "$hidden"
echo "frames once shown again: more than $hidden"
echo "PASS"
