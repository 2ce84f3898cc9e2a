# The game starts: one 800x600 window titled BRELLIX, the start-up state lines in order, and the main
# menu's five red lines and the red frame-rate text where the game puts them, each on its panel.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
e2e_setup "$@"
start_game
wait_window
wait_for_line "STATE:: MAIN_MENU"

[ "$(xdotool search --name '^BRELLIX$' | wc -l)" -eq 1 ] || fail "expected exactly one BRELLIX window"
geometry=$(xdotool getwindowgeometry "$WID")
echo "$geometry"
grep -q 'Geometry: 800x600' <<<"$geometry" || fail "the window is not 800 by 600"

states=$(grep '^STATE:: ' "$GAME_OUT")
[ "$states" = $'STATE:: INIT\nSTATE:: MAIN_MENU' ] || fail "unexpected state lines: $states"
init_line=$(grep -n -x 'STATE:: INIT' "$GAME_OUT" | cut -d: -f1)
[ "$init_line" -eq 1 ] || fail "STATE:: INIT is not the first line"

shot=$E2E_DIR/menu.png
await_red "$shot" 8 8 100 10 20
[ "$(identify -format %wx%h "$shot")" = 800x600 ] || fail "the screenshot is not 800 by 600"

# expect_lines WHAT BASELINE...: a red line of text in the menu's column with each baseline (px from
# the top).
expect_lines() {
    local what=$1 baseline count
    shift
    for baseline in "$@"; do
        count=$(red_pixels "$shot" 240 $((baseline - 12)) 400 12)
        echo "$what at $baseline: $count red pixels"
        [ "$count" -gt 40 ] || fail "no red $what with its baseline at y=$baseline"
    done
}

# Menu lines stand at x = 0.3 of the width (240 px), the first with its baseline at 0.55 of the
# height from the bottom (270 px from the top), each further one 24 px lower: 270, 294, 318, 342
# and 366 px from the top, on one dark panel, never touching.
expect_lines "menu line" 270 294 318 342 366
[ "$(red_pixels "$shot" 0 220 800 30)" -eq 0 ] || fail "red pixels above the first menu line"
[ "$(red_pixels "$shot" 0 372 800 26)" -eq 0 ] || fail "red pixels below the last designed menu line"
# Under them, one empty line between, the lines of frames for two: baselines 414, 438 and 462 px.
expect_lines "frames-for-two line" 414 438 462
[ "$(red_pixels "$shot" 0 470 800 26)" -eq 0 ] || fail "red pixels between the frames-for-two lines and the computer's"
# Under those, one empty line between again, the two lines of frames against the computer: 510, 534.
# Right under those, the line of the difficulty of the player's cue: 558.
expect_lines "line of frames against the computer" 510 534
expect_lines "difficulty line" 558
[ "$(red_pixels "$shot" 0 566 800 34)" -eq 0 ] || fail "red pixels below the last menu line"
[ "$(red_pixels "$shot" 0 250 236 290)" -eq 0 ] || fail "red pixels left of the menu's column"
# Between two lines, the row 6 px below a baseline (under the descenders, above the next capitals)
# holds no letter.
for baseline in 270 294 318 342; do
    [ "$(red_pixels "$shot" 240 $((baseline + 6)) 400 1)" -eq 0 ] || fail "the menu lines at $baseline and below touch"
done

# The frame-rate text: top-left corner, its pen 8 px in and its baseline 22 px below the top.
fps=$(red_pixels "$shot" 8 10 100 12)
echo "frame-rate text: $fps red pixels"
[ "$fps" -gt 20 ] || fail "no red frame-rate text in the top-left corner"
[ "$(red_pixels "$shot" 0 0 7 40)" -eq 0 ] || fail "the frame-rate text starts left of x=8"
echo "PASS"
