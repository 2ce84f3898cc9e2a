#!/usr/bin/env bash
# The folders of src/ are layers, and a file includes only from its own layer or the layers below:
# Common < Physics < Game < Opponent < Session < Audio < Render < Model < UI < Engine. Lists every include that runs
# back up.
set -uo pipefail
SRC=$1
LAYERS=(Common Physics Game Opponent Session Audio Render Model UI Engine)
rank() {
    local i
    for i in "${!LAYERS[@]}"; do
        [ "${LAYERS[$i]}" = "$1" ] && echo "$i" && return
    done
    echo -1
}
upward=0
for layer in "${LAYERS[@]}"; do
    own=$(rank "$layer")
    while IFS=: read -r file included; do
        [ -n "$file" ] || continue
        target=$(rank "$included")
        if [ "$target" -gt "$own" ]; then
            echo "FAIL: ${file#"$SRC"/} includes from $included, a layer above $layer"
            upward=$((upward + 1))
        fi
    done < <(grep -ro '#include "[A-Za-z]*/' "$SRC/$layer" | sed 's|#include "||; s|/$||')
done
[ "$upward" -eq 0 ] && echo "every include runs down the layers: ${LAYERS[*]}"
exit $((upward > 0))
