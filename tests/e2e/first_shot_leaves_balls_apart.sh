# A first shot in the real game that once left two reds resting sunk halfway into each other: from
# the starting view 'A' circles the camera 35 degrees to the left, seven presses of '>' set the power
# to 1.95 m/s, and 'h' strikes. When every ball rests, the 'y' listing shows no two centres closer
# than a ball's diameter by more than a millimetre.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
e2e_setup "$@"

TOUCHING=0.0525 # metres between the centres of two touching balls

start_game
open_practice_table
send_keys $(printf 'A %.0s' $(seq 35)) $(printf 'greater %.0s' $(seq 7)) h
wait_for_line "STATE:: ANIMATION"
wait_for_line "STATE:: HIT_BALL" 2
send_keys y
wait_for_pattern "$LISTING"
listing=$(grep -xE "$LISTING" "$GAME_OUT" | tail -n1)

# closest: "distance i j" for the two nearest centres of the listing (balls numbered from 0).
closest=$(grep -oE '\[[^]]*\]' <<<"$listing" | tr -d '[]' | awk '
    { x[NR - 1] = $1; z[NR - 1] = $3 }
    END {
        best = 1
        for (i = 0; i < NR; ++i)
            for (j = i + 1; j < NR; ++j) {
                d = sqrt((x[i] - x[j]) ^ 2 + (z[i] - z[j]) ^ 2)
                if (d < best) { best = d; bi = i; bj = j }
            }
        print best, bi, bj
    }')
read -r distance first second <<<"$closest"
echo "closest centres at rest: balls $first and $second, $distance m apart (touching is $TOUCHING m)"
awk -v d="$distance" -v t="$TOUCHING" 'BEGIN { exit !(d >= t - 0.001) }' ||
    fail "balls $first and $second rest inside each other"
cue=$(grep -oE '\[[^]]*\]' <<<"$listing" | sed -n "${BALLS}p" | tr -d '[]')
echo "cue ball at rest: $cue"
[ "$cue" != "-0.146 0 -1.0475" ] || fail "the cue ball did not move"
echo "PASS"
