#!/usr/bin/env bash
# brellix-sim duel on the command line: a short duel gives the figures of both sides as JSON on
# standard output, a progress line per frame on standard error and exit code 0, the same for the same
# seed; each kind of bad argument gives one line on standard error naming it, exit code 2 and nothing
# on standard output.
set -uo pipefail
SIM=$1
source "$(dirname "$0")/lib.sh"

"$SIM" duel --frames 2 --seed 5 1 ghost >"$dir/out.json" 2>"$dir/err.txt" || fail "a short duel exits $?"
for key in '"sides":\[{"player":"1"' '{"player":"ghost"' frames_won mean_break highest_break centuries pots_attempted \
    pots_made safeties fouls think_mean_s think_max_s '"statistics":{"points":' long_pots_attempted long_pots_made \
    safeties_leaving_no_pot points_given_away breaks_50_to_99 seconds_at_table; do
    grep -q "$key" "$dir/out.json" || fail "no $key in $(cat "$dir/out.json")"
done
[ "$(grep -o '"statistics":' "$dir/out.json" | wc -l)" -eq 2 ] || fail "no statistics for each side: $(cat "$dir/out.json")"
[ "$(grep -c '^frame [12]/2 won by ' "$dir/err.txt")" -eq 2 ] || fail "no progress line per frame: $(cat "$dir/err.txt")"
"$SIM" duel --seed 5 --frames 2 1 ghost >"$dir/again.json" 2>/dev/null
# The time spent thinking (and so at the table) is the machine's; every other figure is the seed's.
untimed='s/"\(think_[a-z]*_s\|seconds_at_table\)":[^,}]*//g'
cmp -s <(sed "$untimed" "$dir/out.json") <(sed "$untimed" "$dir/again.json") ||
    fail "the same seed played differently: $(cat "$dir/out.json") and $(cat "$dir/again.json")"

# bad_arguments NAME EXPECTED_MESSAGE ARGUMENTS...
bad_arguments() {
    local name=$1 expected=$2 status
    shift 2
    "$SIM" duel "$@" >"$dir/out.txt" 2>"$dir/err.txt"
    status=$?
    expect_refused "$name" "$status" "$expected"
}

bad_arguments "no arguments" "needs --frames N --seed S and two players"
bad_arguments "one player" "two players" --frames 1 --seed 1 5
bad_arguments "unknown player" "unknown player '6'" --frames 1 --seed 1 5 6
bad_arguments "frames not a number" "not 'ten'" --frames ten --seed 1 5 ghost
bad_arguments "negative seed" "not '-1'" --frames 1 --seed -1 5 ghost
bad_arguments "no frames" "--frames must lie between 1 and" --frames 0 --seed 1 5 ghost
bad_arguments "missing number" "--seed needs a number" --frames 1 5 ghost --seed
bad_arguments "three players" "too many arguments" --frames 1 --seed 1 5 ghost 3
bad_arguments "a seed after a space" "not ' -1'" --frames 1 --seed ' -1' 5 ghost
bad_arguments "a seed with a sign" "not '+1'" --frames 1 --seed +1 5 ghost
bad_arguments "frames beyond 64 bits" "--frames takes a whole number" --frames 18446744073709551616 --seed 1 5 ghost
bad_arguments "a player named over two lines" "unknown player 'five\nsix'" --frames 1 --seed 1 5 $'five\nsix'

finish "brellix-sim duel"
