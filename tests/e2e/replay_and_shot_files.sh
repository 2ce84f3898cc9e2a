# Replay, shot files and undo on the real game: after a shot 'k' saves it into $XDG_DATA_HOME (the
# console names the file), 'r' plays it again and puts the table back as the shot left it, 'u' takes
# it back to the rack. brellix-sim ends the saved shot where the game did, and so does the game
# started with --replay on the file; a file that is not a shot file is refused at start-up.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
e2e_setup "$@"

SIM=$BUILD_DIR/brellix-sim
export XDG_DATA_HOME=$E2E_DIR/data

# start_game_with ARGUMENTS...: start_game with arguments for the game.
start_game_with() {
    (cd "$BUILD_DIR" && exec stdbuf -oL "$BRELLIX_BIN" "$@" >"$GAME_OUT" 2>"$E2E_DIR/stderr.txt") &
    GAME_PID=$!
}

# listing N: the N-th 'y' listing, one ball's "x z" a line.
listing() {
    grep -xE "$LISTING" "$GAME_OUT" | sed -n "$1p" | grep -oE '\[[^]]*\]' | tr -d '[]' | awk '{ print $1, $3 }'
}

# list_now N: asks for the N-th listing and waits for it.
list_now() {
    send_keys y
    wait_for_pattern "$LISTING" "$1"
}

quit_game() {
    quit_from_pause
    [ "$GAME_STATUS" -eq 1 ] || fail "the game ended with $GAME_STATUS, not 1"
}

start_game
open_practice_table
list_now 1
send_keys h
wait_for_line "STATE:: ANIMATION"
wait_for_line "STATE:: HIT_BALL" 2
list_now 2
[ "$(listing 1)" != "$(listing 2)" ] || fail "the shot moved nothing"

send_keys k
wait_for_pattern "SHOT FILE:: SAVED .*" 1
file=$(grep -oE '^SHOT FILE:: SAVED .*' "$GAME_OUT" | sed 's/^SHOT FILE:: SAVED //')
echo "saved: $file"
[[ "$file" =~ ^$XDG_DATA_HOME/brellix/shots/[0-9]{4}-[0-9]{2}-[0-9]{2}-[0-9]{6}\.json$ ]] ||
    fail "the shot file is not in the player's data folder, named by date and time"
[ -s "$file" ] || fail "no shot file at $file"

send_keys r
wait_for_line "REPLAY:: START"
wait_for_line "REPLAY:: END"
wait_for_line "STATE:: HIT_BALL" 3
list_now 3
[ "$(listing 3)" = "$(listing 2)" ] || fail "after the replay the table is not as the shot left it"

send_keys u
wait_for_line "UNDO:: SHOT 1 TAKEN BACK"
list_now 4
[ "$(listing 4)" = "$(listing 1)" ] || fail "undo did not put the rack back"
quit_game
after_shot=$(listing 2)

# The simulator's end positions, in the form of the game's listing (six significant digits).
"$SIM" "$file" >"$E2E_DIR/sim.json" || fail "brellix-sim refused the shot file"
# Each ball's spin ("spin": [wx, wy, wz]) stands between whether it is in play and where it is.
simulated=$(grep -oE '"id":[0-9]+,"in_play":(true|false),("spin":\[[^]]*\],)?"x":[^,]+,"z":[^}]+' "$E2E_DIR/sim.json" |
    sed -E 's/.*"x":([^,]+),"z":(.+)/\1 \2/' | awk '{ printf "%g %g\n", $1, $2 }')
[ "$(wc -l <<<"$simulated")" -eq "$BALLS" ] || fail "brellix-sim did not list the $BALLS balls"
[ "$simulated" = "$after_shot" ] || fail "brellix-sim ends the shot elsewhere: $(diff <(echo "$simulated") <(echo "$after_shot"))"
echo "brellix-sim ends the saved shot where the game did"

# The game started on the shot file plays it from its layout and leaves the balls where it ends.
start_game_with --replay "$file"
wait_window
wait_for_line "REPLAY:: END"
wait_for_line "STATE:: HIT_BALL" 2
list_now 1
[ "$(listing 1)" = "$after_shot" ] || fail "brellix --replay ends the shot elsewhere"
quit_game
echo "brellix --replay ends the saved shot where the game did"

# Not a shot file: one line that says why, and the main menu as at any start.
echo '{"balls": []}' >"$E2E_DIR/bad.json"
start_game_with --replay "$E2E_DIR/bad.json"
wait_window
wait_for_line "STATE:: MAIN_MENU"
wait_for_line "SHOT FILE:: CANNOT PLAY $E2E_DIR/bad.json: there is no \"shot\""
send_keys y
wait_for_line "STATE:: HIT_BALL"
quit_game
echo "PASS"
