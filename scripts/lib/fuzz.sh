# Shared by the fuzzing scripts: the compiler flags of a libFuzzer target built with AddressSanitizer
# and UndefinedBehaviorSanitizer, and a bounded run of one that reports what it found.
FUZZ_FLAGS=(-std=c++17 -g -O1 -ffp-contract=off -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined)

# run_fuzzer OUT FUZZER SECONDS WHAT: runs OUT/FUZZER for SECONDS from the seeds in OUT/seeds into a
# fresh corpus in OUT/corpus, logging to OUT/fuzz.log; prints the run's figures and fails, with the
# end of the log, when the fuzzer found a crash, a leak or a broken rule. WHAT names the code fuzzed.
run_fuzzer() {
    local out=$1 fuzzer=$2 seconds=$3 what=$4 status=0
    rm -rf "$out/corpus"
    mkdir -p "$out/corpus" "$out/artifacts"
    echo "Fuzzing $what for $seconds s (log: $out/fuzz.log)"
    (cd "$out" && "./$fuzzer" -max_total_time="$seconds" -seed=1 -timeout=10 -print_final_stats=1 \
        -artifact_prefix="$out/artifacts/" "$out/corpus" "$out/seeds") >"$out/fuzz.log" 2>&1 || status=$?
    grep -E '^(Done|stat::number_of_executed_units|stat::average_exec_per_sec|stat::peak_rss_mb)' "$out/fuzz.log" || true
    echo "corpus: $(find "$out/corpus" -type f | wc -l) inputs"
    if [ "$status" -ne 0 ]; then
        echo "FUZZING FOUND A FAULT (exit $status); the input is in $out/artifacts/:"
        tail -n 40 "$out/fuzz.log"
        return 1
    fi
    echo "No fault found."
}
