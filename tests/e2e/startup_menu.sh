# The game starts: one 800x600 window titled BRELLIX, the start-up state lines in order, and the main
# menu's five red lines and the red frame-rate text where the game puts them.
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

# Menu lines stand at x = 0.3 of the width (240 px) with their baselines at 0.55, 0.53, ... 0.47 of
# the height from the bottom: 270, 282, 294, 306 and 318 px from the top, 12 px apart.
for baseline in 270 282 294 306 318; do
    count=$(red_pixels "$shot" 240 $((baseline - 8)) 400 8)
    echo "menu line at $baseline: $count red pixels"
    [ "$count" -gt 40 ] || fail "no red menu line with its baseline at y=$baseline"
done
[ "$(red_pixels "$shot" 0 230 800 28)" -eq 0 ] || fail "red pixels above the first menu line"
[ "$(red_pixels "$shot" 0 322 800 60)" -eq 0 ] || fail "red pixels below the last menu line"
[ "$(red_pixels "$shot" 0 255 236 70)" -eq 0 ] || fail "red pixels left of the menu's column"

# The frame-rate text: top-left corner, raster position (0.01, 0.97): x 8 px, baseline 18 px from the top.
fps=$(red_pixels "$shot" 8 8 100 10)
echo "frame-rate text: $fps red pixels"
[ "$fps" -gt 20 ] || fail "no red frame-rate text in the top-left corner"
[ "$(red_pixels "$shot" 0 0 7 40)" -eq 0 ] || fail "the frame-rate text starts left of x=8"
echo "PASS"
