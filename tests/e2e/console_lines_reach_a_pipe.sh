# The console lines reach a pipe as they are written, not when the game ends: the game runs as
# `brellix | cat`, with nothing but the pipe to make it write out its lines, and each state line is
# read while the game still runs. Then Escape in the pause ends it with exit code 1.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
e2e_setup "$@"

(cd "$BUILD_DIR" && "$BRELLIX_BIN" 2>"$E2E_DIR/stderr.txt" | cat >"$GAME_OUT") &
GAME_PID=$!
open_practice_table
send_keys p
wait_for_line "STATE:: PAUSE"
echo "--- read from the pipe while the game runs ---"
cat "$GAME_OUT"
send_keys Escape
wait_for_exit
echo "exit code: $GAME_STATUS"
[ "$GAME_STATUS" -eq 1 ] || fail "Escape in the pause did not end the game with exit code 1"
echo "PASS"
