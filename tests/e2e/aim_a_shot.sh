# Aiming on the real game with real key events: 'y' racks the frame, 'c' puts the camera behind the
# cue ball, '5' sets the power, the preview line runs up the picture from the cue ball ('g' hides
# and shows it), 'h' strikes, and once every ball rests 'y' prints the listing on a line of its own.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
source "$(dirname "${BASH_SOURCE[0]}")/lib_render.sh"
e2e_setup "$@"

# From behind, the cue ball stands in the middle of the window about 430 px from the top, and the
# shot line runs straight up the picture from it: a narrow band above the ball holds only that line.
LINE_BAND=(396 300 9 100)

# await_light FILE X Y W H TEST: screenshots into FILE until LIGHT, the count of light pixels in the
# rectangle, passes TEST (such as "-gt 50"); a key takes effect a frame or two after it is sent.
await_light() {
    local tries=0
    while :; do
        screenshot "$1"
        LIGHT=$(light_pixels "$1" "$2" "$3" "$4" "$5")
        # shellcheck disable=SC2086 # TEST is an operator and a number
        [ "$LIGHT" $6 ] && return 0
        tries=$((tries + 1))
        [ "$tries" -le $((E2E_TIMEOUT * 4)) ] || fail "light pixels at $2,$3 ($4x$5) stayed at $LIGHT, not $6"
        sleep 0.25
    done
}

start_game
open_practice_table
send_keys c 5
await_light "$E2E_DIR/behind.png" "${LINE_BAND[@]}" "-gt 50"
line=$LIGHT
cue=$(light_pixels "$E2E_DIR/behind.png" 385 416 30 30)
echo "from behind: $cue light pixels at the cue ball, $line on the shot line above it"
[ "$cue" -gt 60 ] || fail "the cue ball is not in the lower middle of the picture"

send_keys g
await_light "$E2E_DIR/hidden.png" "${LINE_BAND[@]}" "-lt 10"
echo "with the preview hidden: $LIGHT light pixels on the shot line"
send_keys g
await_light "$E2E_DIR/shown.png" "${LINE_BAND[@]}" "-gt 50"

send_keys h
wait_for_line "STATE:: ANIMATION"
wait_for_line "STATE:: HIT_BALL" 2
send_keys y
wait_for_pattern "$LISTING"
listing=$(grep -xE "$LISTING" "$GAME_OUT")
echo "listing after the shot: $listing"
# At 65/9 m/s straight up the table the cue ball leaves the D.
cue_z=$(grep -oE '\[[^]]*\]' <<<"$listing" | sed -n "${BALLS}p" | tr -d '[]' | cut -d' ' -f3)
awk -v z="$cue_z" 'BEGIN { exit !(z != -1.0475) }' || fail "the cue ball did not move"
echo "PASS"
