# Helpers for looking at the racked table in screenshots of the real game: where the start-up camera
# puts a world point in the 800 by 600 window, and waiting for the picture to settle.
# Source after lib.sh.

# start_view NAME: the numbers of the camera header's start-view constant NAME, space-separated.
CAMERA_HEADER="$(dirname "${BASH_SOURCE[0]}")/../../src/Render/Camera.h"
start_view() {
    sed -nE "s/^const (Vector|real) $1[ (=]+([^);]*)\)?;.*/\2/p" "$CAMERA_HEADER" | tr -d ','
}

# The camera the game starts with: eye, the point looked at, the up direction, the vertical view angle
# in degrees, and the window.
START_EYE=$(start_view START_EYE)
START_LOOK=$(start_view START_LOOK)
START_UP=$(start_view START_UP)
START_FOV=$(start_view START_VIEW_ANGLE)
WINDOW_W=800
WINDOW_H=600

# project X Y Z: prints "px py" (py from the top) where the start-up camera shows the world point.
project() {
    awk -v p="$1 $2 $3" -v e="$START_EYE" -v l="$START_LOOK" -v up="$START_UP" -v fov="$START_FOV" \
        -v w="$WINDOW_W" -v h="$WINDOW_H" 'BEGIN {
        split(p, P, " "); split(e, E, " "); split(l, L, " "); split(up, U, " ")
        # n points from the looked-at point back to the eye, u = up x n, v = n x u
        for (i = 1; i <= 3; i++) N[i] = E[i] - L[i]
        norm(N)
        cross(U, N, R); norm(R)
        cross(N, R, V)
        for (i = 1; i <= 3; i++) D[i] = P[i] - E[i]
        xe = dot(D, R); ye = dot(D, V); depth = -dot(D, N)
        f = 1 / (sin(fov * 3.14159265 / 360) / cos(fov * 3.14159265 / 360))
        aspect = w / h
        printf "%d %d\n", (f / aspect * xe / depth + 1) * w / 2, (1 - f * ye / depth) * h / 2
    }
    function dot(a, b) { return a[1] * b[1] + a[2] * b[2] + a[3] * b[3] }
    function norm(a,   m) { m = sqrt(dot(a, a)); a[1] /= m; a[2] /= m; a[3] /= m }
    function cross(a, b, c) { c[1] = a[2] * b[3] - a[3] * b[2]; c[2] = a[3] * b[1] - a[1] * b[3]; c[3] = a[1] * b[2] - a[2] * b[1] }'
}

# world_pixel FILE X Y Z: "r,g,b" of the screenshot where the start-up camera shows the world point.
world_pixel() {
    local xy
    xy=$(project "$2" "$3" "$4")
    pixel "$1" ${xy% *} ${xy#* }
}

# still_screenshot FILE: a screenshot taken once two in a row agree below the on-screen texts (the
# frame-rate text changes every frame), so that the table is fully drawn and no longer changing. The
# black main menu is still on screen for a moment after the state line of the rack on a busy machine,
# so a picture that is nearly all black below the texts does not count as settled: the menu's lines
# come to 21 in 1000 of full brightness there (with the cue's difficulty line), the table's pictures
# to 140 and more.
still_screenshot() {
    local out=$1 previous=$E2E_DIR/previous.png tries=0 below_texts="${WINDOW_W}x$((WINDOW_H - 40))+0+40"
    screenshot "$previous"
    while :; do
        screenshot "$out"
        local differing brightness
        differing=$(compare -metric AE -crop "$below_texts" "$out" "$previous" null: 2>&1 || true)
        brightness=$(convert "$out" -crop "$below_texts" -format '%[fx:int(1000*mean)]' info: 2>/dev/null || echo 0)
        [ "$differing" = "0" ] && [ "$brightness" -gt 60 ] && return 0
        tries=$((tries + 1))
        [ "$tries" -le 100 ] || fail "the picture did not settle ($differing pixels kept changing)"
        cp "$out" "$previous"
    done
}

# channel RGB INDEX: one channel (1 red, 2 green, 3 blue) of an "r,g,b" triple.
channel() { echo "$1" | cut -d, -f"$2"; }

# dominates RGB INDEX MARGIN: true when that channel exceeds both others by more than MARGIN.
dominates() {
    local rgb=$1 index=$2 margin=$3 mine other
    mine=$(channel "$rgb" "$index")
    for other in 1 2 3; do
        [ "$other" = "$index" ] && continue
        [ "$mine" -gt $(($(channel "$rgb" "$other") + margin)) ] || return 1
    done
}

# brightest RGB: the largest channel.
brightest() {
    local r g b
    IFS=, read -r r g b <<<"$1"
    echo $((r > g ? (r > b ? r : b) : (g > b ? g : b)))
}
