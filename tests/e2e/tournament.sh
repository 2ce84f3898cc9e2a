# A tournament against the computer on the real game with real key events: 'k' in the main menu
# draws one, keeps it in its file and shows the draw over the menu; Enter plays the person's
# quarter-final, a frame against the computer.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
e2e_setup "$@"

TOURNAMENT=$XDG_DATA_HOME/brellix/tournament.json

start_game
wait_window
wait_for_line "STATE:: MAIN_MENU"
screenshot "$E2E_DIR/menu.png"
send_keys k
wait_for_line "TOURNAMENT:: OPEN"
wait_for_pattern "TOURNAMENT:: DRAWN, SEED [0-9]+"
wait_for_pattern "TOURNAMENT:: NEXT: QUARTER-FINAL AGAINST .* \(LEVEL [1-5]\), BEST OF 1"
[ "$(grep -c "^TOURNAMENT:: QUARTER-FINAL: " "$GAME_OUT")" = 3 ] ||
    fail "not the three quarter-finals without the player decided: $(grep TOURNAMENT "$GAME_OUT")"
grep -q '"draw"' "$TOURNAMENT" || fail "the tournament was not kept: $(cat "$TOURNAMENT" 2>&1)"

# The draw stands in the middle of the window's upper half, where the menu has nothing: the title
# and the quarter-finals' lines, red on black.
await_red "$E2E_DIR/draw.png" 250 20 300 110 400
[ "$(red_pixels "$E2E_DIR/menu.png" 250 20 300 110)" -lt 400 ] || fail "the menu itself is red there"

send_keys Return
wait_for_line "TURN:: PLAYER 1"
wait_for_line "STATE:: HIT_BALL"
quit_from_pause
echo "a tournament drawn and shown from the menu, its quarter-final begun"
