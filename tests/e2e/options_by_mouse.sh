# The options screen worked with the real mouse: a left click on the line of the match's length
# chooses it, a second one changes it (kept at once), a right click changes it back.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
e2e_setup "$@"

OPTIONS=$XDG_CONFIG_HOME/brellix/options.json
# The line "BEST OF", the eighth option: its baseline 40 pixels below the window's top, then two
# lines and seven more, 24 pixels apart.
BEST_OF_Y=$((40 + 24 * (2 + 7)))

click() {
    xdotool mousemove --window "$WID" 400 "$BEST_OF_Y" click "$1" 2>/dev/null || true
}

start_game
wait_window
wait_for_line "STATE:: MAIN_MENU"
send_keys o
wait_for_line "OPTIONS:: OPEN"
click 1
click 1
wait_for_line "OPTIONS:: SAVED $OPTIONS"
grep -q '"best_of": 3' "$OPTIONS" || fail "a second click did not make it best of 3: $(cat "$OPTIONS")"
click 3
wait_for_line "OPTIONS:: SAVED $OPTIONS" 2
grep -q '"best_of": 1' "$OPTIONS" || fail "a right click did not make it best of 1 again: $(cat "$OPTIONS")"
send_keys Escape
wait_for_line "OPTIONS:: CLOSED"
send_keys y
wait_for_line "STATE:: HIT_BALL"
quit_from_pause
echo "the options screen's lines chosen and changed with the mouse"
