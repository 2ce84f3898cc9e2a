#!/usr/bin/env bash
# brellix-sim on the command line: a good shot gives JSON on standard output and exit code 0, from a
# file or from standard input alike; each kind of bad input gives one line on standard error naming
# the problem, exit code 2 and nothing on standard output.
set -uo pipefail
SIM=$1
source "$(dirname "$0")/lib.sh"

good='{"balls": [{"id": 21, "x": 0, "z": -1}, {"id": 19, "x": 0, "z": 1.46}], "shot": {"direction": [0, 1], "speed": 3}, "potting": true}'
printf '%s' "$good" >"$dir/good.json"
"$SIM" "$dir/good.json" >"$dir/out.json" 2>"$dir/err.txt" || fail "a good shot from a file exits $?"
"$SIM" <"$dir/good.json" >"$dir/out2.json" 2>>"$dir/err.txt" || fail "a good shot from standard input exits $?"
grep -q '"events":\[' "$dir/out.json" || fail "no events in $(cat "$dir/out.json")"
grep -q '"duration":' "$dir/out.json" || fail "no duration in $(cat "$dir/out.json")"
cmp -s "$dir/out.json" "$dir/out2.json" || fail "a file and standard input give different results"
[ -s "$dir/err.txt" ] && fail "a good shot writes to standard error: $(cat "$dir/err.txt")"

# bad_input NAME JSON EXPECTED_MESSAGE
bad_input() {
    local status
    printf '%s' "$2" | "$SIM" >"$dir/out.txt" 2>"$dir/err.txt"
    status=$?
    expect_refused "$1" "$status" "$3"
}

bad_input "not JSON" '{"shot": ' "not JSON"
bad_input "no shot" '{"balls": []}' 'no "shot"'
bad_input "unknown id" '{"balls": [{"id": 40, "x": 0, "z": 0}], "shot": {"direction": [0, 1], "speed": 2}}' "unknown id 40"
bad_input "same id twice" '{"balls": [{"id": 21, "x": 0, "z": 0}, {"id": 21, "x": 0.2, "z": 0}], "shot": {"direction": [0, 1], "speed": 2}}' "listed twice"
bad_input "off the table" '{"balls": [{"id": 21, "x": 0, "z": 1.9}], "shot": {"direction": [0, 1], "speed": 2}}' "off the table"
bad_input "overlapping" '{"balls": [{"id": 21, "x": 0, "z": 0}, {"id": 5, "x": 0, "z": 0.03}], "shot": {"direction": [0, 1], "speed": 2}}' "overlaps"
bad_input "not a number" '{"shot": {"direction": [0, 1], "speed": NaN}}' "not JSON"
bad_input "null speed" '{"shot": {"direction": [0, 1], "speed": null}}' "not a finite number"
bad_input "too fast" '{"shot": {"direction": [0, 1], "speed": 14}}' "outside 0.1 to 13"
bad_input "zero direction" '{"shot": {"direction": [0, 0], "speed": 2}}' "direction is zero"

# The rules as the referee calls them, one row a rule, through the tool: the cue ball 1 m below a red,
# the blue or the green out to the right. judged NAME BALL RULES DIRECTION SPEED EXPECTED_FOUL
table='{"id": 21, "x": 0, "z": -1}, {"id": 0, "x": 0, "z": 0}'
judged() {
    local input="{\"balls\": [$table, $2], \"shot\": {\"direction\": $4, \"speed\": $5}, \"potting\": true, \"rules\": $3}"
    printf '%s' "$input" | "$SIM" >"$dir/out.txt" 2>"$dir/err.txt" || fail "$1: exit code $?: $(cat "$dir/err.txt")"
    grep -qF -- "\"foul\":$6" "$dir/out.txt" || fail "$1: judged $(grep -o '"judgement":.*' "$dir/out.txt")"
}
blue='{"id": 18, "x": 0.6, "z": 0}'
green='{"id": 16, "x": 0.6, "z": 0}'
judged "a red struck with a colour on" "$blue" '{"scores": [0, 0], "to_play": 0, "on": "colour"}' '[0, 1]' 1 \
    '{"penalty":7,"what":"REDS IN SUCCESSIVE STROKES"}'
judged "a red struck with the blue nominated" "$blue" '{"scores": [0, 0], "to_play": 0, "on": "colour", "nominated": "blue"}' \
    '[0, 1]' 1 '{"penalty":7,"what":"REDS IN SUCCESSIVE STROKES"}'
judged "the plainly aimed blue not reached" "$blue" '{"scores": [0, 0], "to_play": 0, "on": "colour"}' '[0.6, 1]' 0.1 \
    '{"penalty":5,"what":"NO BALL STRUCK"}'
judged "aimed at nothing after a red" "$blue" '{"scores": [0, 0], "to_play": 0, "on": "colour"}' '[-1, 0]' 1 \
    '{"penalty":7,"what":"NO BALL STRUCK"}'
judged "the aimed blue struck" "$blue" '{"scores": [0, 0], "to_play": 0, "on": "colour"}' '[0.6, 1]' 1 'null'
judged "a red before the nominated free ball" "$green" \
    '{"scores": [0, 0], "to_play": 0, "on": "red", "free_ball": true, "nominated": "green"}' '[0, 1]' 1 \
    '{"penalty":4,"what":"WRONG BALL FIRST"}'
# The cue ball resting against the red: played away, fair; played into it, a push shot.
table='{"id": 21, "x": 0, "z": -0.0525}, {"id": 0, "x": 0, "z": 0}'
judged "played away from the touching red" "$green" '{"scores": [0, 0], "to_play": 0, "on": "red"}' '[0, -1]' 1 'null'
judged "played into the touching red" "$green" '{"scores": [0, 0], "to_play": 0, "on": "red"}' '[0, 1]' 1 \
    '{"penalty":4,"what":"PUSH SHOT"}'

# Snookered by the green on the red 1 m away, the cue ball played gently away from it: the computer's
# escape search finds a way to the red, so it is a miss. Ringed by the six colours a millimetre off,
# no shot reaches the red first: striking a colour is a foul but no miss.
# snookered NAME BALLS DIRECTION EXPECTED_FOUL EXPECTED_MISS
snookered() {
    local input="{\"balls\": [$2], \"shot\": {\"direction\": $3, \"speed\": 0.3}, \"potting\": true,
                  \"rules\": {\"scores\": [0, 0], \"to_play\": 0, \"on\": \"red\"}}"
    printf '%s' "$input" | "$SIM" >"$dir/out.txt" 2>"$dir/err.txt" || fail "$1: exit code $?: $(cat "$dir/err.txt")"
    grep -qF -- "\"foul\":$4" "$dir/out.txt" && grep -qF -- "\"miss\":$5" "$dir/out.txt" ||
        fail "$1: judged $(grep -o '"judgement":.*' "$dir/out.txt")"
}
snookered "snookered, an escape found, the cue ball nowhere near the red" \
    '{"id": 21, "x": 0, "z": -1}, {"id": 0, "x": 0, "z": 0}, {"id": 16, "x": 0, "z": -0.9}' '[0, -1]' \
    '{"penalty":4,"what":"NO BALL STRUCK"}' true
snookered "snookered with no escape to be found" \
    '{"id": 21, "x": 0, "z": -1}, {"id": 0, "x": 0, "z": 0}, {"id": 15, "x": 0.0535, "z": -1}, {"id": 16, "x": 0.02675, "z": -0.953668},
     {"id": 17, "x": -0.02675, "z": -0.953668}, {"id": 18, "x": -0.0535, "z": -1}, {"id": 19, "x": -0.02675, "z": -1.046332},
     {"id": 20, "x": 0.02675, "z": -1.046332}' '[0, -1]' '{"penalty":7,"what":"WRONG BALL FIRST"}' false

# Inputs the tool cannot hold, refused before they cost it anything.
bad_input "nesting under the rules" "{\"shot\": {\"direction\": [0, 1], \"speed\": 2}, \"rules\": $(printf '[%.0s' $(seq 100000))$(printf ']%.0s' $(seq 100000))}" \
    "nests deeper than 16 levels"
bad_input "a score near the largest int" '{"shot": {"direction": [0, 1], "speed": 2}, "rules": {"scores": [2147483645, 0], "to_play": 0, "on": "red"}}' \
    '"scores": two whole numbers from 0 to 9999'
bad_input "a score of 2^32" '{"shot": {"direction": [0, 1], "speed": 2}, "rules": {"scores": [4294967296, 0], "to_play": 0, "on": "red"}}' \
    '"scores": two whole numbers from 0 to 9999'
bad_input "to_play beyond 32 bits" '{"shot": {"direction": [0, 1], "speed": 2}, "rules": {"scores": [0, 0], "to_play": 4294967296, "on": "red"}}' \
    '"to_play": 0 or 1'
bad_input "an id of 2^32 + 21" '{"balls": [{"id": 4294967317, "x": 0, "z": 0}], "shot": {"direction": [0, 1], "speed": 2}}' \
    "unknown id 4294967317"
bad_input "a tip off the ball" '{"shot": {"direction": [0, 1], "speed": 2, "tip": [1e19, 1e19]}}' "lies off the ball"
bad_input "a cue raised past upright" '{"shot": {"direction": [0, 1], "speed": 2, "elevation": 1e19}}' "outside 0 to 80"

# bad_file NAME PATH EXPECTED_MESSAGE: the file named on the command line.
bad_file() {
    local status
    "$SIM" "$2" >"$dir/out.txt" 2>"$dir/err.txt" </dev/null
    status=$?
    expect_refused "$1" "$status" "$3"
}
ln -s "$dir/loop.json" "$dir/loop.json"
mkdir "$dir/folder"
bad_file "a missing file" "$dir/missing.json" "cannot read '$dir/missing.json': no such file"
bad_file "a folder" "$dir/folder" "a folder, not a file"
bad_file "a loop of links" "$dir/loop.json" "a loop of symbolic links"
bad_file "a name too long" "$dir/$(printf 'a%.0s' $(seq 300)).json" "the path is too long"
bad_file "an empty name" "" "cannot read '': an empty name names no file"
bad_file "a name over two lines" "$dir/two"$'\n'"lines.json" "two\nlines.json': no such file"
bad_file "an endless device" /dev/zero "larger than 1048576 bytes (1 MiB)"
if [ "$(id -u)" -ne 0 ]; then # root reads every file
    printf '%s' "$good" >"$dir/locked.json"
    chmod 000 "$dir/locked.json"
    bad_file "no permission" "$dir/locked.json" "no permission to read it"
fi
"$SIM" "$dir/good.json" "$dir/good.json" >"$dir/out.txt" 2>"$dir/err.txt"
expect_refused "too many arguments" $? "too many arguments"

# A result that cannot be written is not a success: one line, exit code 1.
"$SIM" "$dir/good.json" >/dev/full 2>"$dir/err.txt"
status=$?
[ "$status" -eq 1 ] && [ "$(wc -l <"$dir/err.txt")" -eq 1 ] && grep -q "cannot write the result" "$dir/err.txt" ||
    fail "a full disc: exit code $status, $(cat "$dir/err.txt")"
"$SIM" "$dir/good.json" >&- 2>"$dir/err.txt"
status=$?
[ "$status" -eq 1 ] && grep -q "cannot write the result" "$dir/err.txt" ||
    fail "a closed standard output: exit code $status, $(cat "$dir/err.txt")"

finish "brellix-sim"
