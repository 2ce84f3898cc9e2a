# A shot struck by a stroke of the mouse on the real game through real pointer events: from behind
# the cue ball ('c') the middle button goes down, the pointer is drawn back and the cue drawn on the
# screen goes back with it (the picture below the cue ball changes); nothing is struck yet; the
# pointer pushed through past where the button went down strikes the shot, no key pressed, and the
# cue ball rolls.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
source "$(dirname "${BASH_SOURCE[0]}")/lib_render.sh"
e2e_setup "$@"

# Below the cue ball, which stands in the lower middle of the view from behind it: where the cue lies.
UNDER_BALL=(330 440 140 160)

# pointer_to Y_FROM Y_TO STEP: the pointer moved down (or up) the middle of the window in steps.
pointer_to() {
    local y=$1
    while [ "$y" -ne "$2" ]; do
        y=$((y + $3))
        xdotool mousemove --window "$WID" 400 "$y" 2>/dev/null
        sleep 0.02
    done
}

start_game
open_practice_table
send_keys c y
wait_for_pattern "$LISTING"
before=$(grep -xE "$LISTING" "$GAME_OUT" | head -n1)
still_screenshot "$E2E_DIR/aiming.png"

xdotool mousemove --window "$WID" 400 300 2>/dev/null
sleep 0.1
xdotool mousedown 2 2>/dev/null
pointer_to 300 450 10
still_screenshot "$E2E_DIR/drawn-back.png"
crop="${UNDER_BALL[2]}x${UNDER_BALL[3]}+${UNDER_BALL[0]}+${UNDER_BALL[1]}"
moved=$(compare -metric AE -crop "$crop" "$E2E_DIR/aiming.png" "$E2E_DIR/drawn-back.png" null: 2>&1 || true)
echo "the pointer drawn back 150 px: $moved pixels below the cue ball changed"
[ "$moved" -gt 100 ] || fail "the cue did not follow the pointer back"
grep -qx "STATE:: ANIMATION" "$GAME_OUT" && fail "the draw back struck"

pointer_to 450 290 -10
wait_for_line "STATE:: ANIMATION"
xdotool mouseup 2 2>/dev/null
wait_for_line "STATE:: HIT_BALL" 2
send_keys y
wait_for_pattern "$LISTING" 2
after=$(grep -xE "$LISTING" "$GAME_OUT" | sed -n 2p)
echo "cue ball before the stroke: $(cue_ball "$before"), after it: $(cue_ball "$after")"
[ "$(cue_ball "$before")" != "$(cue_ball "$after")" ] || fail "the cue ball did not move"
echo "PASS"
