# Pausing and leaving, on the real game with real key events: 'p' pauses and resumes both while
# aiming and during a shot, the escape key does nothing outside a pause and ends the game with exit
# code 1 in one. Every line the game wrote into its output file must be there, in order, after the
# escape key has ended it.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
e2e_setup "$@"

(cd "$BUILD_DIR" && exec "$BRELLIX_BIN" >"$GAME_OUT" 2>"$E2E_DIR/stderr.txt") &
GAME_PID=$!
wait_window

# Keys reach the game in order once its main loop runs, which is after the main menu is shown.
# Between them: 'Escape' in the menu, while aiming and during the shot does nothing; 'y', 'h' and
# 'less' do nothing in a pause; 'y' and 'h' do nothing during the shot.
send_keys Escape y Escape p y h less p h Escape y h p p p Escape
wait_for_exit
echo "exit code: $GAME_STATUS"
[ "$GAME_STATUS" -eq 1 ] || fail "the escape key in a pause did not end the game with exit code 1"

[ "$(head -n1 "$GAME_OUT")" = "STATE:: INIT" ] || fail "the first line is not STATE:: INIT"
menu_line=$(grep -n -x 'STATE:: MAIN_MENU' "$GAME_OUT" | cut -d: -f1)
[ -n "$menu_line" ] || fail "no STATE:: MAIN_MENU"
report=$(sed -n "2,$((menu_line - 1))p" "$GAME_OUT")
grep -qx '>>>TEXTURE MANAGER:: LOADING TEXTURES' <<<"$report" || fail "no texture report between INIT and MAIN_MENU"

played=$(tail -n +"$((menu_line + 1))" "$GAME_OUT")
expected='STATE:: NEW_GAME
STATE:: HIT_BALL
STATE:: PAUSE
STATE:: HIT_BALL
STATE:: ANIMATION
STATE:: PAUSE
STATE:: ANIMATION
STATE:: PAUSE'
echo "--- after the main menu ---"
echo "$played"
[ "$played" = "$expected" ] || fail "the lines after the main menu are not the expected ones"
echo "PASS"
