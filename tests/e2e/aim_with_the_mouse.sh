# Aiming with the mouse on the real game through real pointer events: from behind the cue ball ('c')
# a left drag to the left turns the shot, and the view that follows it, to the left, so the reds up
# the table move to the right in the picture; the same drag with Shift turns it a tenth as far; the
# wheel raises the power, which fills the power bar further.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
source "$(dirname "${BASH_SOURCE[0]}")/lib_render.sh"
e2e_setup "$@"

# Bands of the 800 by 600 window (x y w h): the reds up the table from behind the cue ball, and the
# power bar beside "POWER: " in the top-left panel.
REDS=(0 60 800 140)
POWER_BAR=(110 20 130 25)

# red_middle FILE: the mean x of the red pixels of the reds' band.
red_middle() {
    convert "$1" -crop "${REDS[2]}x${REDS[3]}+${REDS[0]}+${REDS[1]}" +repage \
        -fx '(r>0.6 && g<0.3 && b<0.3) ? 1 : 0' txt:- |
        awk -F'[,:]' '/#FFFFFF|white|gray\(255\)/ { sum += $1; n++ } END { if (n) printf "%d\n", sum / n; else print -1 }'
}

# drag PIXELS [MODIFIER]: a left drag across the middle of the window, the pointer moved in steps.
drag() {
    local x=400 step=$(( $1 / 5 )) i
    xdotool mousemove --window "$WID" "$x" 300 2>/dev/null
    if [ -n "${2:-}" ]; then xdotool keydown "$2" 2>/dev/null; sleep 0.1; fi
    xdotool mousedown 1 2>/dev/null
    for i in 1 2 3 4 5; do
        x=$((x + step))
        xdotool mousemove --window "$WID" "$x" 300 2>/dev/null
        sleep 0.05
    done
    xdotool mouseup 1 2>/dev/null
    if [ -n "${2:-}" ]; then xdotool keyup "$2" 2>/dev/null; fi
    return 0
}

start_game
open_practice_table
send_keys c
still_screenshot "$E2E_DIR/behind.png"
before=$(red_middle "$E2E_DIR/behind.png")
bar_before=$(red_pixels "$E2E_DIR/behind.png" "${POWER_BAR[@]}")

drag -250
still_screenshot "$E2E_DIR/turned.png"
turned=$(red_middle "$E2E_DIR/turned.png")
drag -250 shift
still_screenshot "$E2E_DIR/fine.png"
fine=$(red_middle "$E2E_DIR/fine.png")
echo "the reds' middle: $before px, after a 250 px drag to the left $turned px, after the same with Shift $fine px"
[ "$before" -ge 0 ] && [ "$turned" -ge 0 ] && [ "$fine" -ge 0 ] || fail "the reds are not in view"
[ $((turned - before)) -gt 30 ] || fail "the drag did not turn the shot to the left: $before -> $turned"
[ $((fine - turned)) -gt 1 ] && [ $((fine - turned)) -lt $(((turned - before) / 4)) ] ||
    fail "the Shift drag did not turn a tenth as far: $turned -> $fine"

xdotool mousemove --window "$WID" 400 300 click --repeat 10 --delay 30 4 2>/dev/null || true
still_screenshot "$E2E_DIR/power.png"
bar_after=$(red_pixels "$E2E_DIR/power.png" "${POWER_BAR[@]}")
echo "power bar: $bar_before red pixels, after ten steps of the wheel $bar_after"
[ "$bar_after" -gt $((bar_before + 50)) ] || fail "the wheel did not raise the power"
echo "PASS"
