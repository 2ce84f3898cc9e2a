# The launcher answers --help and --version wherever it lies, and where the game or its texture
# folder is not installed beside it, it says which on standard error and ends with exit code 127,
# never with the game's own 1: the build tree's launcher, which has nothing installed beside it, and
# an installed copy (cmake --install into a scratch folder) with the game or the folder taken away.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
e2e_setup "$@"
NOT_INSTALLED=127

# run_launcher LAUNCHER ARGUMENT...: runs it under sh, as `sh brellix` would, from an unrelated
# folder; sets STATUS, and OUT and ERR to its standard output and error.
run_launcher() {
    local launcher=$1
    shift
    STATUS=0
    (cd "$E2E_DIR" && sh "$launcher" "$@" >"$E2E_DIR/out.txt" 2>"$E2E_DIR/err.txt") || STATUS=$?
    OUT=$(cat "$E2E_DIR/out.txt")
    ERR=$(cat "$E2E_DIR/err.txt")
    echo "sh $launcher $*: exit $STATUS; stderr: $ERR"
}

# expect_missing LAUNCHER TEXT: the launcher refuses to start, naming TEXT on standard error alone.
expect_missing() {
    run_launcher "$1"
    [ "$STATUS" -eq "$NOT_INSTALLED" ] || fail "exit $STATUS instead of $NOT_INSTALLED when $2 is missing"
    grep -qF "brellix: cannot start the game: $2" <<<"$ERR" || fail "standard error does not say that $2 is missing: $ERR"
    [ -z "$OUT" ] || fail "the refusal wrote to standard output: $OUT"
}

built=$BUILD_DIR/packaging/brellix
run_launcher "$built" --help
[ "$STATUS" -eq 0 ] || fail "--help of the build tree's launcher ended with $STATUS"
grep -q '^Usage: brellix' <<<"$OUT" || fail "no usage from --help"
grep -q "127 when the" <<<"$OUT" || fail "--help does not give the exit status of a launcher without its game"
run_launcher "$built" --version
[ "$STATUS" -eq 0 ] && grep -q '^brellix ' <<<"$OUT" || fail "--version of the build tree's launcher failed"
expect_missing "$built" "no game at"

prefix=$E2E_DIR/prefix
cmake --install "$BUILD_DIR" --prefix "$prefix" >"$E2E_DIR/install.log" 2>&1 ||
    fail "cmake --install into a scratch folder failed: $(tail -n 20 "$E2E_DIR/install.log")"
installed=$(find "$prefix" -path '*/games/brellix' -type f)
game=$(find "$prefix" -path '*/libexec/brellix/brellix' -type f)
data=$(find "$prefix" -type d -name Data -path '*/brellix/*')
[ -n "$installed" ] && [ -n "$game" ] && [ -n "$data" ] || fail "the install lacks the launcher, the game or Data/"
run_launcher "$installed" --version
[ "$STATUS" -eq 0 ] || fail "--version of the installed launcher ended with $STATUS"

mv "$(dirname "$data")" "$E2E_DIR/share-away"
expect_missing "$installed" "no folder $(dirname "$data") for its textures"
mv "$E2E_DIR/share-away" "$(dirname "$data")"
rm "$game"
expect_missing "$installed" "no game at $game"
echo "PASS"
