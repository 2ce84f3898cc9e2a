# A frame for two on the real game with real key events, every shot set up with the keys from the
# rack, so that the physics plays it alike every time: player 1 breaks off straight into the baulk
# corner pocket (an in-off, and a miss: nothing was struck); player 2, with the cue ball in hand,
# places it behind the brown and rolls it back towards the baulk cushion (no ball struck, from a
# snooker, but the escape search finds a way to a red and the cue ball never went near one: a miss)
# and leaves player 1 snookered on every red: a free ball. Player 1 makes player 2 play again from
# where the balls lie, who does the same; then player 1 plays the free ball, the brown, up the table,
# which is no foul. Player 2 concedes and the frame ends. The scoreboard stands at the top right, or,
# where a pocket the camera shows would lie under it there, at the bottom left.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
e2e_setup "$@"

BOARD=(520 5 280 140) # top right: the scores, the break, the ball on, the points left, the message
BOARD_LOW=(0 420 280 150) # bottom left, above the hint

# await_board FILE: screenshots until the scoreboard shows at the top right or the bottom left.
await_board() {
    local tries=0
    while :; do
        screenshot "$1"
        [ "$(red_pixels "$1" "${BOARD[@]}")" -gt 200 ] && return 0
        [ "$(red_pixels "$1" "${BOARD_LOW[@]}")" -gt 200 ] && return 0
        tries=$((tries + 1))
        [ "$tries" -le $((E2E_TIMEOUT * 4)) ] || fail "no scoreboard appeared"
        sleep 0.25
    done
}

# await_rest N: waits for the N-th time the game is back to aiming.
await_rest() {
    wait_for_line "STATE:: HIT_BALL" "$1"
}

start_game
wait_window
wait_for_line "STATE:: MAIN_MENU"
send_keys 2
await_rest 1
wait_for_line "TURN:: PLAYER 1"
await_red "$E2E_DIR/start.png" "${BOARD[@]}" 200
echo "scoreboard at the start: $(red_pixels "$E2E_DIR/start.png" "${BOARD[@]}") red pixels"

# Player 1: the camera circled 135 degrees to the left looks from the D at the baulk corner pocket
# on the yellow's side; power 3 (4.33 m/s).
repeat_key A 135
send_keys c 3 h
await_rest 2
wait_for_line "FOUL:: IN-OFF 4"
wait_for_line "TURN:: PLAYER 2"

# Player 2 from hand: 7 cm back from the baulk line, then 15 cm across, behind the brown; the shot
# straight back towards the baulk cushion at 1.44 m/s x 0.9^10 (0.50 m/s).
repeat_key K 7
repeat_key J 15
repeat_key A 45
send_keys c 1
repeat_key less 10
send_keys h
await_rest 3
wait_for_line "FOUL:: NO BALL STRUCK 4"
wait_for_line "FREE BALL"
screenshot "$E2E_DIR/free-ball.png"

# Player 1 chooses: player 2 plays again, from where the balls lie; the same shot again.
send_keys O
wait_for_line "TURN:: PLAYER 2" 2
send_keys h
await_rest 4
wait_for_line "FREE BALL" 2

# Player 1 plays on with the free ball: the brown, straight up the table at power 3.
repeat_key A 180
send_keys c 3 h
await_rest 5
wait_for_line "SCORE:: 8 4" 2

# Player 2, to play, concedes.
send_keys Z
wait_for_line "FRAME:: PLAYER 1 WINS 8 4"
await_board "$E2E_DIR/end.png"
quit_from_pause

lines=$(grep -E '^(TURN|FOUL|MISS|FREE BALL|SCORE|FRAME)' "$GAME_OUT" | tr '\n' '|')
echo "frame: $lines"
expected="TURN:: PLAYER 1|FOUL:: IN-OFF 4|MISS|SCORE:: 0 4|TURN:: PLAYER 2|"
expected+="FOUL:: NO BALL STRUCK 4|MISS|FREE BALL|SCORE:: 4 4|TURN:: PLAYER 1|TURN:: PLAYER 2|"
expected+="FOUL:: NO BALL STRUCK 4|MISS|FREE BALL|SCORE:: 8 4|TURN:: PLAYER 1|SCORE:: 8 4|TURN:: PLAYER 2|"
expected+="FRAME:: PLAYER 1 WINS 8 4|"
[ "$lines" = "$expected" ] || fail "unexpected lines of the frame"
echo "PASS"
