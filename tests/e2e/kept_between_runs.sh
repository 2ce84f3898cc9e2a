# What the game keeps between runs, on the real game with real key events: an option changed on the
# options screen is written at once and is the game's at the next start; a frame left from the pause
# (the first 'q' asks, the second leaves for the main menu) is kept, and resumed after a restart it
# stands exactly as it was left: left again at once, the match file is the same byte for byte.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
e2e_setup "$@"

OPTIONS=$XDG_CONFIG_HOME/brellix/options.json
MATCH=$XDG_DATA_HOME/brellix/match.json

# quit_game: from the main menu, through the practice table's pause, with Esc.
quit_game() {
    local aiming=$(grep -cx "STATE:: HIT_BALL" "$GAME_OUT")
    send_keys y
    wait_for_line "STATE:: HIT_BALL" $((aiming + 1))
    quit_from_pause
}

# leave_the_frame N: from aiming, the pause and 'q' twice; the N-th return to the main menu.
leave_the_frame() {
    send_keys p
    wait_for_line "STATE:: PAUSE" "$1"
    send_keys q
    wait_for_line "LEAVE:: PRESS 'q' AGAIN TO LEAVE FOR THE MENU (THE MATCH IS KEPT)" "$1"
    send_keys q
    wait_for_line "MATCH:: SAVED $MATCH"
    wait_for_line "STATE:: MAIN_MENU" $(($1 + 1))
}

start_game
wait_window
wait_for_line "STATE:: MAIN_MENU"
wait_for_line "OPTIONS:: DEFAULTS: $OPTIONS: no such file"
[ ! -e "$OPTIONS" ] || fail "the options were written before any was changed"
send_keys o
wait_for_line "OPTIONS:: OPEN"
send_keys Down Down Down Down Down Down Down Right
wait_for_line "OPTIONS:: SAVED $OPTIONS"
grep -q '"best_of": 3' "$OPTIONS" || fail "best of 3 not kept: $(cat "$OPTIONS")"
send_keys Escape
wait_for_line "OPTIONS:: CLOSED"

send_keys 2
wait_for_line "TURN:: PLAYER 1"
wait_for_line "STATE:: HIT_BALL"
send_keys 3 h
wait_for_line "STATE:: HIT_BALL" 2
leave_the_frame 1
cp "$MATCH" "$E2E_DIR/left.json"
quit_game
echo "left: $(head -c 120 "$E2E_DIR/left.json")"

start_game
wait_window
wait_for_line "STATE:: MAIN_MENU"
grep -q "^OPTIONS:: DEFAULTS" "$GAME_OUT" && fail "the options kept were not read: $(grep OPTIONS "$GAME_OUT")"
send_keys f
wait_for_line "BEST OF:: 5"
send_keys r
wait_for_output -E "TURN:: PLAYER [12]" 1
wait_for_line "STATE:: HIT_BALL"
leave_the_frame 1
cmp -s "$MATCH" "$E2E_DIR/left.json" || fail "the match resumed and left again differs: $(diff "$E2E_DIR/left.json" "$MATCH")"
quit_game
echo "options kept across a restart, the match resumed exactly and back to the menu"
