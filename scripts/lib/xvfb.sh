# A private X server for the tests, the screenshot and the benchmarks: Xvfb picks a free display
# number itself (-displayfd), listens on no TCP port, and is stopped by stop_private_xvfb.
# Source it, then: start_private_xvfb SCRATCH_DIR || exit 1; ...; stop_private_xvfb

XVFB_PID=

# start_private_xvfb DIR [SCREEN]: starts Xvfb (its log in DIR) with a screen of SCREEN
# (WIDTHxHEIGHTxDEPTH, 1024x768x24 unless given), waits for its display number (10 s at most) and
# exports DISPLAY. Prints why and returns 1 when the server does not come up.
start_private_xvfb() {
    local dir=$1 screen=${2:-1024x768x24} dfile=$1/xvfb-display waited=0
    Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp 3>"$dfile" 2>"$dir/xvfb.log" &
    XVFB_PID=$!
    until [ -s "$dfile" ]; do
        if ! kill -0 "$XVFB_PID" 2>/dev/null || [ "$waited" -ge 200 ]; then
            echo "Xvfb did not start: $(cat "$dir/xvfb.log")"
            return 1
        fi
        waited=$((waited + 1))
        sleep 0.05
    done
    export DISPLAY=":$(head -n1 "$dfile")"
}

stop_private_xvfb() {
    [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null || true
    XVFB_PID=
}
