# A whole shot on the real game with real key events: 'y' racks the frame and goes straight on to
# aiming, 'y' lists the ball positions, '>' raises the power (the readout under the frame-rate
# text shows it), 'h' strikes, the cue ball rolls, and aiming returns once every ball rests.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
e2e_setup "$@"

# The power readout: one text line (15 px) under the frame-rate text, whose baseline is 18 px
# from the top at x = 8 px; the 8x13 glyphs rise about 10 px above the baseline.
POWER_BAND=(8 23 100 10)

# power_mask SHOT MASK: the red pixels of the readout's band, white on black.
power_mask() {
    convert "$1" -crop "${POWER_BAND[2]}x${POWER_BAND[3]}+${POWER_BAND[0]}+${POWER_BAND[1]}" +repage \
        -fx '(r>0.6 && g<0.3 && b<0.3) ? 1 : 0' "$2"
}

# await_power_change SHOT BEFORE_MASK: screenshots until the readout differs from BEFORE_MASK.
await_power_change() {
    local tries=0
    while :; do
        screenshot "$1"
        power_mask "$1" "$E2E_DIR/mask-now.png"
        [ "$(compare -metric AE "$2" "$E2E_DIR/mask-now.png" null: 2>&1 || true)" != 0 ] && return 0
        tries=$((tries + 1))
        [ "$tries" -le $((E2E_TIMEOUT * 4)) ] || fail "the power readout did not change"
        sleep 0.25
    done
}

start_game
wait_window
wait_for_line "STATE:: MAIN_MENU"
screenshot "$E2E_DIR/menu.png"
menu_power=$(red_pixels "$E2E_DIR/menu.png" "${POWER_BAND[@]}")
echo "power band in the menu: $menu_power red pixels"
[ "$menu_power" -eq 0 ] || fail "a power readout in the main menu"

# 'y' in the menu: the frame is racked and aiming starts within the one key event.
send_keys y
wait_for_line "STATE:: HIT_BALL"
grep -A1 -x 'STATE:: NEW_GAME' "$GAME_OUT" | tail -n1 | grep -qx 'STATE:: HIT_BALL' ||
    fail "STATE:: NEW_GAME is not directly followed by STATE:: HIT_BALL"

await_red "$E2E_DIR/aim.png" "${POWER_BAND[@]}" 20
echo "power readout while aiming: $(red_pixels "$E2E_DIR/aim.png" "${POWER_BAND[@]}") red pixels"
[ "$(red_pixels "$E2E_DIR/aim.png" 8 8 100 10)" -gt 20 ] || fail "no frame-rate text above the readout"
power_mask "$E2E_DIR/aim.png" "$E2E_DIR/mask-1.00.png"
# The rack is drawn: from the starting view (eye 1 m up and 2 m behind the centre) the triangle of
# reds stands around (400, 200) and the cue ball, in the D right of the brown, around (472, 528).
reds=$(red_pixels "$E2E_DIR/aim.png" 370 185 60 35)
white=$(light_pixels "$E2E_DIR/aim.png" 457 513 30 30)
echo "rack on screen: $reds red pixels at the triangle, $white white pixels at the cue ball"
[ "$reds" -gt 100 ] || fail "no triangle of reds on the table"
[ "$white" -gt 50 ] || fail "no cue ball in the D"

# 'y' while aiming lists every ball on a line of its own, shown at once.
send_keys y
wait_for_pattern "$LISTING"
send_keys greater greater greater
await_power_change "$E2E_DIR/power.png" "$E2E_DIR/mask-1.00.png"
echo "the readout changed after three '>'"
send_keys h
wait_for_line "STATE:: ANIMATION"
before=$(grep -xE "$LISTING" "$GAME_OUT" | head -n1)

# The shot runs until every ball rests; aiming returns by itself.
wait_for_line "STATE:: HIT_BALL" 2
send_keys y p
wait_for_pattern "$LISTING" 2
wait_for_line "STATE:: PAUSE"
after=$(grep -xE "$LISTING" "$GAME_OUT" | sed -n 2p)
echo "cue ball before the shot: $(cue_ball "$before")"
echo "cue ball after the shot:  $(cue_ball "$after")"
[ "$(cue_ball "$before")" = "-0.146 0 -1.0475" ] || fail "the cue ball did not start in the D"
[ "$(cue_ball "$before")" != "$(cue_ball "$after")" ] || fail "the cue ball did not move"
# The power (1.331 m/s) sends it up the table, towards +z.
awk -v b="$(cue_ball "$before")" -v a="$(cue_ball "$after")" \
    'BEGIN { split(b, p); split(a, q); exit !(q[3] > p[3]) }' || fail "the cue ball did not roll up the table"

states=$(grep -oE 'STATE:: [A-Z_]+$' "$GAME_OUT" | tr '\n' ' ')
echo "states: $states"
[ "$states" = "STATE:: INIT STATE:: MAIN_MENU STATE:: NEW_GAME STATE:: HIT_BALL STATE:: ANIMATION STATE:: HIT_BALL STATE:: PAUSE " ] ||
    fail "unexpected sequence of states"
echo "PASS"
