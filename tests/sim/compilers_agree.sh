#!/usr/bin/env bash
# The physics gives the same bits whichever compiler built it: brellix-sim built with GCC and with
# Clang plays the same seeded shots (breaks at every power, with screw, follow and side, on the designed
# table and the potting one) to byte-identical results. The Clang build is given FMA where the machine
# has it, so that a multiply and add fused into one rounding would show.
# Usage: compilers_agree.sh GCC_BRELLIX_SIM CLANG_BRELLIX_SIM
set -uo pipefail
GCC_SIM=$1
CLANG_SIM=$2
source "$(dirname "$0")/lib.sh"

shots=0
for heading in -0.9 -0.35 0.0064 0.07 0.5 1.3; do
    for speed in 2 6.5 13; do
        for tip in '[0, 0]' '[0.3, -0.35]' '[-0.2, 0.4]'; do
            for potting in true false; do
                input="{\"shot\": {\"direction\": [$heading, 1], \"speed\": $speed, \"tip\": $tip}, \"potting\": $potting}"
                printf '%s' "$input" | "$GCC_SIM" >"$dir/gcc.json" 2>&1 || fail "GCC's build refused $input"
                printf '%s' "$input" | "$CLANG_SIM" >"$dir/clang.json" 2>&1 || fail "Clang's build refused $input"
                cmp -s "$dir/gcc.json" "$dir/clang.json" || fail "the builds differ on $input"
                shots=$((shots + 1))
            done
        done
    done
done
echo "$shots shots"
finish "GCC and Clang"
