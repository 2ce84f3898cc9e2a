# The real game, racked with 'y': seen from the start-up camera the blue ball sits in the middle of the
# window, the cue ball below and to the right, the yellow to the right of the brown with green cloth
# between them (just up the table from the baulk line), and every ball in the baulk and on the blue spot shows a shadow darker than the cloth.
# Each pixel is looked up where the camera puts the world point.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/lib_render.sh"
e2e_setup "$@"

start_game
open_practice_table
SHOT=$E2E_DIR/racked.png
still_screenshot "$SHOT"
[ "$(identify -format %wx%h "$SHOT")" = "${WINDOW_W}x${WINDOW_H}" ] || fail "the window is not ${WINDOW_W}x${WINDOW_H}"

# Ball centres on y = 0; the cloth 0.02625 below, the shadows 0.001 above the cloth.
CLOTH_Y=-0.02625
SHADOW_Y=-0.02525
BAULK=-1.0475

blue_xy=$(project 0 0 0)
cue_xy=$(project -0.146 0 $BAULK)
yellow_xy=$(project -0.292 0 $BAULK)
brown_xy=$(project 0 0 $BAULK)
echo "blue at $blue_xy, cue at $cue_xy, yellow at $yellow_xy, brown at $brown_xy"
[ "$blue_xy" = "$((WINDOW_W / 2)) $((WINDOW_H / 2))" ] || fail "the blue spot is not in the middle: $blue_xy"
[ "${cue_xy% *}" -gt $((WINDOW_W / 2)) ] && [ "${cue_xy#* }" -gt $((WINDOW_H / 2)) ] ||
    fail "the cue ball is not below and right of the middle: $cue_xy"
[ "${yellow_xy% *}" -gt "${brown_xy% *}" ] || fail "the yellow is not right of the brown"

blue=$(world_pixel "$SHOT" 0 0 0)
cue=$(world_pixel "$SHOT" -0.146 0 $BAULK)
yellow=$(world_pixel "$SHOT" -0.292 0 $BAULK)
brown=$(world_pixel "$SHOT" 0 0 $BAULK)
# A little up the table from the baulk line, which runs through the three balls.
cloth=$(world_pixel "$SHOT" -0.219 $CLOTH_Y "$(awk -v z="$BAULK" 'BEGIN { print z + 0.05 }')")
echo "blue $blue, cue $cue, yellow $yellow, brown $brown, cloth between yellow and cue $cloth"

dominates "$blue" 3 40 || fail "the middle is not blue: $blue"
for c in 1 2 3; do
    [ "$(channel "$cue" $c)" -gt 60 ] || fail "the cue ball is not white: $cue"
done
[ "$(channel "$yellow" 1)" -gt $(($(channel "$yellow" 3) + 40)) ] &&
    [ "$(channel "$yellow" 2)" -gt $(($(channel "$yellow" 3) + 40)) ] || fail "the yellow is not yellow: $yellow"
[ "$(channel "$brown" 1)" -gt "$(channel "$brown" 2)" ] && [ "$(channel "$brown" 2)" -gt "$(channel "$brown" 3)" ] ||
    fail "the brown is not brown: $brown"
dominates "$cloth" 2 20 || fail "the cloth is not green: $cloth"

# The front edge of each shadow shows just below its ball (the ball hides the part nearest to it);
# the cloth a little farther in front is plain (and clear of the hint's panel at the bottom). The
# shadow is looked at a little to the side of the ball's line, clear of the D's chalk line, which
# runs from the yellow and green spots straight towards the camera and shows through the soft edge
# of their shadows; the cloth beside is looked at a little to the side too, clear of the cue that
# lies behind the cue ball towards the camera.
for ball in "blue 0 0" "cue -0.146 $BAULK" "yellow -0.292 $BAULK" "brown 0 $BAULK" "green 0.292 $BAULK"; do
    read -r name x z <<<"$ball"
    shadow=$(world_pixel "$SHOT" "$(awk -v x="$x" 'BEGIN { print x + 0.008 }')" $SHADOW_Y \
        "$(awk -v z="$z" 'BEGIN { print z - 0.018 }')")
    beside=$(world_pixel "$SHOT" "$(awk -v x="$x" 'BEGIN { print x + 0.03 }')" $CLOTH_Y \
        "$(awk -v z="$z" 'BEGIN { print z - 0.06 }')")
    echo "$name: shadow $shadow, cloth beside $beside"
    dominates "$beside" 2 20 || fail "no cloth in front of the $name: $beside"
    [ $(($(brightest "$shadow") + 10)) -lt "$(brightest "$beside")" ] ||
        fail "the $name ball's shadow is not darker than the cloth: $shadow against $beside"
done
echo "PASS"
