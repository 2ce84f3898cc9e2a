#!/usr/bin/env bash
# A duel split into runs: frames 0-9 in one run give the same figures and shot log as frames 0-4 and
# 5-9 in two runs added up by duel-merge (in either order) and as scripts/split-duel on two processes;
# the log has a line per shot and per frame; merge refuses runs that do not make one duel.
set -uo pipefail
SIM=$1
PROJECT_ROOT=$(cd "$(dirname "$0")/../.." && pwd)
source "$(dirname "$0")/lib.sh"

# The thinking times (and so the times at the table) differ from run to run; nothing else may.
without_times() { sed -E 's/"(think_[a-z_]*s|seconds_at_table)":[^,}]*//g' "$1"; }

"$SIM" duel --frames 10 --seed 5 --log "$dir/whole.log" 1 ghost >"$dir/whole.json" 2>/dev/null || fail "the whole duel exits $?"
"$SIM" duel --frames 5 --seed 5 --log "$dir/first.log" 1 ghost >"$dir/first.json" 2>/dev/null || fail "frames 0-4 exit $?"
"$SIM" duel --frames 5 --first-frame 5 --seed 5 --log "$dir/second.log" 1 ghost >"$dir/second.json" 2>"$dir/err.txt" ||
    fail "frames 5-9 exit $?"
grep -q '^frame 6/10 won by ' "$dir/err.txt" || fail "the second run does not count from frame 6: $(cat "$dir/err.txt")"
grep -q '"first_frame":5,"frames":5' "$dir/second.json" || fail "the second run does not say its frames: $(cat "$dir/second.json")"
for order in "first second" "second first"; do
    set -- $order
    "$SIM" duel-merge "$dir/$1.json" "$dir/$2.json" >"$dir/merged.json" 2>"$dir/err.txt" || fail "merge ($order) exits $?"
    cmp -s <(without_times "$dir/whole.json") <(without_times "$dir/merged.json") ||
        fail "frames 0-4 and 5-9 merged ($order) differ from 0-9: $(cat "$dir/merged.json") against $(cat "$dir/whole.json")"
done
cmp -s <(without_times "$dir/whole.log") <(cat "$dir/first.log" "$dir/second.log" | without_times /dev/stdin) ||
    fail "the two runs' logs differ from the whole duel's"

BRELLIX_SIM=$SIM "$PROJECT_ROOT/scripts/split-duel" 10 5 2 5 1 ghost "$dir/split" >"$dir/split.json" 2>/dev/null ||
    fail "scripts/split-duel exits $?"
cmp -s <(without_times "$dir/whole.json") <(without_times "$dir/split.json") || fail "scripts/split-duel's figures differ"
cmp -s <(without_times "$dir/whole.log") <(without_times "$dir/split/duel.log") || fail "scripts/split-duel's log differs"

# Every line is one JSON object: a line per shot or choice after a foul, and one per frame.
frame_lines=$(grep -c '"kind":"frame"' "$dir/whole.log")
[ "$frame_lines" -eq 10 ] || fail "$frame_lines frame lines for 10 frames"
shots=$(grep -o '"shots":[0-9]*' "$dir/whole.json" | cut -d: -f2 | awk '{ s += $1 } END { print s }')
shot_lines=$(grep -cE '"kind":"(pot|safety)"' "$dir/whole.log")
[ "$shot_lines" -eq "$shots" ] || fail "$shot_lines shot lines for $shots shots"
for key in '"chance":' '"outcome":"made"' '"outcome":"missed"' '"cut_deg":' '"cue_to_object_m":' '"object_to_pocket_m":' \
    '"win_before":' '"win_after":' '"snookered":' '"elevation_deg":'; do
    grep -q "$key" "$dir/whole.log" || fail "no $key in the log"
done

# refused_merge NAME EXPECTED_MESSAGE FILES...
refused_merge() {
    local name=$1 expected=$2 status
    shift 2
    "$SIM" duel-merge "$@" >"$dir/out.txt" 2>"$dir/err.txt"
    status=$?
    expect_refused "$name" "$status" "$expected"
}
"$SIM" duel --frames 2 --first-frame 4 --seed 5 1 ghost >"$dir/overlap.json" 2>/dev/null
"$SIM" duel --frames 2 --first-frame 7 --seed 5 1 ghost >"$dir/gap.json" 2>/dev/null
"$SIM" duel --frames 2 --first-frame 5 --seed 6 1 ghost >"$dir/seed6.json" 2>/dev/null
"$SIM" duel --frames 2 --first-frame 5 --seed 5 ghost 1 >"$dir/swapped.json" 2>/dev/null
echo '{"seed": 5' >"$dir/broken.json"
sed 's/"points":[0-9]*/"points":-3/' "$dir/first.json" >"$dir/negative.json"
sed -E 's/"frames_won":([0-9]*),"points":[0-9]*/"frames_won":\1,"points":9999/' "$dir/first.json" >"$dir/apart.json"
refused_merge "overlapping runs" "frame 4 is in two runs" "$dir/first.json" "$dir/overlap.json"
refused_merge "a gap" "frames 5 to 6 are in no run" "$dir/first.json" "$dir/gap.json"
refused_merge "another seed" "different seeds" "$dir/first.json" "$dir/seed6.json"
refused_merge "other players" "different players" "$dir/first.json" "$dir/swapped.json"
refused_merge "not JSON" "is not JSON" "$dir/first.json" "$dir/broken.json"
refused_merge "a negative count" "points is not a count" "$dir/negative.json"
refused_merge "a score apart from the statistics" "a side's points is not its statistics' points" "$dir/apart.json"
refused_merge "no such file" "cannot read" "$dir/first.json" "$dir/none.json"
refused_merge "no files" "needs the files of the runs"
refused_merge "a name across two lines" "cannot read '$dir/none\\nmore.json'" "$dir/none"$'\n'"more.json"
"$SIM" frame-win-fit "$dir/none"$'\n'"more.log" >"$dir/out.txt" 2>"$dir/err.txt"
expect_refused "a log's name across two lines" $? "cannot read '$dir/none\\nmore.log'"

"$SIM" duel --frames 1 --seed 5 --log "$dir/no/such/folder.log" 1 ghost >"$dir/out.txt" 2>"$dir/err.txt"
expect_refused "an unwritable log" $? "cannot write the log"
"$SIM" duel --frames 1 --seed 5 --first-frame x 1 ghost >"$dir/out.txt" 2>"$dir/err.txt"
expect_refused "a first frame not a number" $? "--first-frame takes a whole number, not 'x'"
"$SIM" duel --frames 1 --seed 5 1 ghost --log >"$dir/out.txt" 2>"$dir/err.txt"
expect_refused "no log file" $? "--log needs a file name"

finish "split duels"
