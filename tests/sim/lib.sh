# What the command-line tests of brellix-sim share: a scratch folder, a count of failures, and the
# check that a refused input was refused the way the tool refuses: exit code 2, nothing on standard
# output, one line on standard error that names the problem.
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
failures=0

fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

# expect_refused NAME STATUS EXPECTED_MESSAGE: the run that wrote $dir/out.txt and $dir/err.txt and
# ended with STATUS.
expect_refused() {
    [ "$2" -eq 2 ] || fail "$1: exit code $2, not 2"
    [ -s "$dir/out.txt" ] && fail "$1: wrote to standard output: $(cat "$dir/out.txt")"
    [ "$(wc -l <"$dir/err.txt")" -eq 1 ] || fail "$1: not one line on standard error: $(cat "$dir/err.txt")"
    grep -qF -- "$3" "$dir/err.txt" || fail "$1: message '$(cat "$dir/err.txt")' does not say '$3'"
}

# finish WHAT: the summary line and the exit code of the test.
finish() {
    [ "$failures" -eq 0 ] && echo "$1: every case as expected"
    exit $((failures > 0))
}
