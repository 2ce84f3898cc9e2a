# Break-building on the real game with real key events: the hint names '?', which shows and hides
# the list of keys; 'o' turns potting mode on and the break-building figures appear at the top right;
# a break-off pots a red, which leaves play (reported once), is named on the console with the break,
# and changes the figures; "PAUSED" shows in a pause, where 'n' racks a new frame.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
e2e_setup "$@"

# Bands of the 800 by 600 window (x y w h, from the top left) where the texts stand.
BOARD=(560 5 240 65)    # top right: POTTING MODE, BREAK, BEST, ON
HINT=(250 575 300 20)   # bottom centre
PAUSED=(350 45 100 20)  # top centre
HELP=(200 180 400 240)  # the middle of the window
# A break-off set up with the aiming keys that pots a red through the jaws of this table's pockets:
# 'b' twice aims at the second red nearest the cue ball (the reds, on, come before the colours: a
# red of the pack's second row), 7 steps of fine aim ('.', 0.1 degrees to the right each) and the
# power digit 7 (10.1 m/s).
AIM_AT_BALL_KEY=b
AIM_AT_BALL=2
FINE_AIM_KEY=period
FINE_AIM=7
POWER_DIGIT=7
POTTED_RED=9

# band_mask SHOT BAND... MASK: the red pixels of a band, white on black.
band_mask() {
    convert "$1" -crop "$4x$5+$2+$3" +repage -fx '(r>0.6 && g<0.3 && b<0.3) ? 1 : 0' "$6"
}

# await_band_change SHOT MASK X Y W H: screenshots until the band's red pixels differ from MASK.
await_band_change() {
    local shot=$1 mask=$2 tries=0
    shift 2
    while :; do
        screenshot "$shot"
        band_mask "$shot" "$@" "$E2E_DIR/now.png"
        [ "$(compare -metric AE "$mask" "$E2E_DIR/now.png" null: 2>&1 || true)" != 0 ] && return 0
        tries=$((tries + 1))
        [ "$tries" -le $((E2E_TIMEOUT * 4)) ] || fail "nothing changed at $*"
        sleep 0.25
    done
}

# await_no_red SHOT X Y W H: screenshots until the band holds no red pixel.
await_no_red() {
    local tries=0
    while :; do
        screenshot "$1"
        [ "$(red_pixels "$@")" -eq 0 ] && return 0
        tries=$((tries + 1))
        [ "$tries" -le $((E2E_TIMEOUT * 4)) ] || fail "red pixels stayed at $2,$3"
        sleep 0.25
    done
}

start_game
open_practice_table

# Aiming: the hint at the bottom, no figures at the top right while potting mode is off.
await_red "$E2E_DIR/aim.png" "${HINT[@]}" 30
echo "hint: $(red_pixels "$E2E_DIR/aim.png" "${HINT[@]}") red pixels"
[ "$(red_pixels "$E2E_DIR/aim.png" "${BOARD[@]}")" -eq 0 ] || fail "break figures shown with potting mode off"
band_mask "$E2E_DIR/aim.png" "${HELP[@]}" "$E2E_DIR/help-off.png"

send_keys question
await_band_change "$E2E_DIR/help.png" "$E2E_DIR/help-off.png" "${HELP[@]}"
echo "help list: $(red_pixels "$E2E_DIR/help.png" "${HELP[@]}") red pixels in the middle"
[ "$(red_pixels "$E2E_DIR/help.png" "${HELP[@]}")" -gt 500 ] || fail "no list of keys after '?'"
send_keys question
band_mask "$E2E_DIR/help.png" "${HELP[@]}" "$E2E_DIR/help-on.png"
await_band_change "$E2E_DIR/help-hidden.png" "$E2E_DIR/help-on.png" "${HELP[@]}"
band_mask "$E2E_DIR/help-hidden.png" "${HELP[@]}" "$E2E_DIR/help-again.png"
[ "$(compare -metric AE "$E2E_DIR/help-off.png" "$E2E_DIR/help-again.png" null: 2>&1 || true)" = 0 ] ||
    fail "the list did not go away after the second '?'"

send_keys o
wait_for_line "POTTING:: ON"
await_red "$E2E_DIR/board.png" "${BOARD[@]}" 100
echo "figures before the shot: $(red_pixels "$E2E_DIR/board.png" "${BOARD[@]}") red pixels"
band_mask "$E2E_DIR/board.png" "${BOARD[@]}" "$E2E_DIR/board-before.png"

repeat_key "$AIM_AT_BALL_KEY" "$AIM_AT_BALL"
repeat_key "$FINE_AIM_KEY" "$FINE_AIM"
send_keys "$POWER_DIGIT"
send_keys h
wait_for_line "STATE:: ANIMATION"
wait_for_line "STATE:: HIT_BALL" 2
wait_for_line "POTTED:: RED $POTTED_RED BREAK: 1"
[ "$(grep -cx "IS IN POCKET: $POTTED_RED" "$GAME_OUT")" -eq 1 ] || fail "the potted red was not reported exactly once"
await_band_change "$E2E_DIR/after.png" "$E2E_DIR/board-before.png" "${BOARD[@]}"
echo "the figures changed after the pot"
band_mask "$E2E_DIR/after.png" "${BOARD[@]}" "$E2E_DIR/board-after.png"

# The pause: "PAUSED" at the top, no hint; 'n' racks a new frame and aiming returns.
[ "$(red_pixels "$E2E_DIR/after.png" "${PAUSED[@]}")" -eq 0 ] || fail "PAUSED shown while aiming"
send_keys p
wait_for_line "STATE:: PAUSE"
await_red "$E2E_DIR/paused.png" "${PAUSED[@]}" 20
await_no_red "$E2E_DIR/paused.png" "${HINT[@]}"
echo "PAUSED: $(red_pixels "$E2E_DIR/paused.png" "${PAUSED[@]}") red pixels"
send_keys n
wait_for_line "STATE:: HIT_BALL" 3
await_band_change "$E2E_DIR/new-frame.png" "$E2E_DIR/board-after.png" "${BOARD[@]}"
[ "$(red_pixels "$E2E_DIR/new-frame.png" "${BOARD[@]}")" -gt 100 ] || fail "potting mode did not outlive the new frame"
send_keys y p
wait_for_pattern "$LISTING"
wait_for_line "STATE:: PAUSE" 2
listing=$(grep -xE "$LISTING" "$GAME_OUT" | tail -n1)
grep -q '^\[0 0 0.95475\]' <<<"$listing" || fail "the new frame is not racked: $listing"
grep -q '\[-0.146 0 -1.0475\]$' <<<"$listing" || fail "the cue ball is not in the D: $listing"
send_keys Escape
wait_for_exit

states=$(grep -oE 'STATE:: [A-Z_]+$' "$GAME_OUT" | tr '\n' ' ')
echo "states: $states"
[ "$states" = "STATE:: INIT STATE:: MAIN_MENU STATE:: NEW_GAME STATE:: HIT_BALL STATE:: ANIMATION STATE:: HIT_BALL STATE:: PAUSE STATE:: NEW_GAME STATE:: HIT_BALL STATE:: PAUSE " ] ||
    fail "unexpected sequence of states"
grep -E '^(POTTED|POTTING)::' "$GAME_OUT"
echo "PASS"
