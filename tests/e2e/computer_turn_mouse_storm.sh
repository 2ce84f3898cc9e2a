# The computer's turn on the real game with real pointer and key events. In a frame against the
# computer (level 1, best of three) the player concedes the first frame, so that the computer breaks the second,
# with the cue ball in hand in the D. While it plays that visit a storm of clicks all over the window
# (the D too), drags of both buttons, the wheel and the arrows is thrown at the game: the table the
# visit leaves, as the 'y' listing shows it, is the one the same game leaves with no storm. Then the
# player gives the table away again; during the computer's visit a pause and a new frame ('p', 'n')
# cancel its plan, and it breaks the new rack; during the visit after, the escape key in a pause
# ends the game (exit code 1) while the computer's thread may still be thinking.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
e2e_setup "$@"


# lines_after_last PATTERN: the game's lines after the last one that is exactly PATTERN.
lines_after_last() {
    awk -v p="$1" '$0 == p { n = NR } { line[NR] = $0 } END { for (i = n + 1; i <= NR; i++) print line[i] }' "$GAME_OUT"
}

# await_players_turn: waits until, after the last rack, the computer's visit has ended and the
# player aims: "TURN:: PLAYER 1" and then aiming.
await_players_turn() {
    local waited=0
    until lines_after_last "STATE:: NEW_GAME" | awk '/^TURN:: PLAYER 1$/ { t = 1 } t && /^STATE:: HIT_BALL$/ { f = 1 } END { exit !f }'; do
        kill -0 "$GAME_PID" 2>/dev/null || fail "the game ended during the computer's visit"
        waited=$((waited + 1))
        [ "$waited" -le $((E2E_TIMEOUT * 20)) ] || fail "the computer's visit did not end"
        sleep 0.05
    done
}

# storm: clicks densely over the D, where the computer's cue ball in hand lies (the bottom middle
# of the view from behind it), then on a grid over the whole window; drags of both buttons, the
# wheel both ways, the arrows and the power keys. One xdotool call each, so that the storm falls
# within the computer's visit.
storm() {
    local x y clicks=()
    for ((y = 380; y < 600; y += 30)); do
        for ((x = 200; x < 600; x += 40)); do
            clicks+=(mousemove --window "$WID" "$x" "$y" click 1)
        done
    done
    for y in 100 300; do
        for x in 100 400 700; do
            clicks+=(mousemove --window "$WID" "$x" "$y" click 1)
        done
    done
    xdotool "${clicks[@]}" 2>/dev/null || true
    xdotool mousemove --window "$WID" 200 300 mousedown 1 mousemove --window "$WID" 500 300 mouseup 1 \
        mousemove --window "$WID" 500 300 mousedown 3 mousemove --window "$WID" 200 320 mouseup 3 \
        click --repeat 8 --delay 10 4 click --repeat 3 --delay 10 5 2>/dev/null || true
    send_keys Left Left Up Down Right greater less 9 x
}

# differing A B: the balls of two listings that lie apart, one "ball: a / b" a line.
differing() {
    paste -d' ' <(grep -oE '\[[^]]*\]' <<<"$1") <(grep -oE '\[[^]]*\]' <<<"$2") |
        awk '{ a = $1 " " $2 " " $3; b = $4 " " $5 " " $6; if (a != b) print "ball " NR - 1 ": " a " / " b }'
}

# count LINE: how many times the game has printed the exact line so far.
count() {
    grep -cx -- "$1" "$GAME_OUT" || true
}

# play_second_frame_break STORM: a new game to the end of the computer's break of the second frame;
# LISTING_NOW is the 'y' listing of the table it leaves.
play_second_frame_break() {
    # Each game starts from the default options: the level and match length the first one chose are
    # kept, and the keys below step from the defaults.
    rm -f "$XDG_CONFIG_HOME/brellix/options.json"
    start_game
    wait_window
    wait_for_line "STATE:: MAIN_MENU"
    send_keys l l l f c
    wait_for_line "COMPUTER LEVEL:: 1"
    wait_for_line "BEST OF:: 3"
    wait_for_line "TURN:: PLAYER 1"
    send_keys Z
    wait_for_line "FRAME:: PLAYER 2 WINS 0 0"
    send_keys n
    wait_for_line "TURN:: PLAYER 2"
    wait_for_line "STATE:: HIT_BALL" 2
    if [ "$1" = storm ]; then
        storm
        # Whether the storm fell before the computer's strike, which comes 2 s after its choice at least.
        [ "$(count "STATE:: ANIMATION")" -eq 0 ] || echo "note: the storm lasted into the computer's shot"
    fi
    await_players_turn
    send_keys y
    wait_for_pattern "$LISTING"
    LISTING_NOW=$(grep -xE "$LISTING" "$GAME_OUT" | tail -n1)
}

# rerack WHEN: a new frame from a pause, the computer to break it; WHEN is "now", on the player's
# turn, or "on-its-turn": after the player has given the table away, during the computer's visit.
# LISTING_NOW is the table its break of the new rack leaves.
rerack() {
    local visits racks
    visits=$(count "TURN:: PLAYER 2")
    racks=$(count "STATE:: NEW_GAME")
    if [ "$1" = on-its-turn ]; then
        send_keys b 1 h
        visits=$((visits + 1))
        wait_for_line "TURN:: PLAYER 2" "$visits"
    fi
    send_keys p n
    wait_for_line "STATE:: NEW_GAME" $((racks + 1))
    wait_for_line "TURN:: PLAYER 2" $((visits + 1))
    await_players_turn
    echo "the computer's break of the new rack: $(lines_after_last 'STATE:: NEW_GAME' | tr '\n' '|')"
    send_keys y
    wait_for_pattern "$LISTING" 2
    LISTING_NOW=$(grep -xE "$LISTING" "$GAME_OUT" | tail -n1)
}

play_second_frame_break calm
calm_break=$LISTING_NOW
rerack now
fresh_plan=$LISTING_NOW
kill "$GAME_PID" 2>/dev/null || true
wait "$GAME_PID" 2>/dev/null || true
GAME_PID=

play_second_frame_break storm
[ "$LISTING_NOW" = "$calm_break" ] ||
    fail "the storm on the computer's turn changed its visit: $(differing "$calm_break" "$LISTING_NOW")"
echo "the computer's break leaves the same table with and without the storm"
rerack on-its-turn
[ "$LISTING_NOW" = "$fresh_plan" ] ||
    fail "the computer played a plan made before the new rack: $(differing "$fresh_plan" "$LISTING_NOW")"
echo "the new rack's break is the same, whether or not the computer was thinking when it came"

# The visit after: the escape key in a pause ends the game, the thread thinking or not.
visits=$(count "TURN:: PLAYER 2")
send_keys b 1 h
wait_for_line "TURN:: PLAYER 2" $((visits + 1))
send_keys p Escape
wait_for_exit
echo "exit code: $GAME_STATUS"
[ "$GAME_STATUS" -eq 1 ] || fail "the escape key in the pause did not end the game with exit code 1"
[ "$(tail -n1 "$GAME_OUT")" = "STATE:: PAUSE" ] || fail "the last line is not the pause's"
echo "PASS"
