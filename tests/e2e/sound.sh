# The game's sound on OpenAL Soft's file-writing backend: a shot is heard (the strike and its impacts
# land in the wave file), 'm' mutes it (the file stays silent), and with no audio device at all the
# game says so once and plays the shot all the same.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
e2e_setup "$@"

PROBE=$BUILD_DIR/tests/brellix_wave_probe
NO_DEVICE_LINE="SOUND:: NO AUDIO DEVICE, PLAYING WITHOUT SOUND"
WAVE=$E2E_DIR/shot.wav
printf '[general]\ndrivers = wave\nsample-type = int16\n[wave]\nfile = %s\n' "$WAVE" >"$E2E_DIR/alsoft.conf"

# play_shot [KEYS BEFORE THE STRIKE]: racks, strikes at the starting power from the starting view
# (the cue ball runs up the table into the reds), waits for every ball to rest, and quits.
play_shot() {
    start_game
    open_practice_table
    [ $# -gt 0 ] && send_keys "$@"
    send_keys h
    wait_for_line "STATE:: ANIMATION"
    wait_for_line "STATE:: HIT_BALL" 2
    send_keys p Escape
    wait_for_exit
    [ "$GAME_STATUS" -eq 1 ] || fail "the game ended with $GAME_STATUS, not 1"
}

# probe FIELD: one figure of the wave file ("peak" or "sounds").
probe() {
    "$PROBE" "$WAVE" | awk -v field="$1" '{ for (i = 1; i < NF; i++) if ($i == field) print $(i + 1) }'
}

export ALSOFT_CONF=$E2E_DIR/alsoft.conf ALSOFT_DRIVERS=wave
play_shot
echo "heard: $("$PROBE" "$WAVE")"
[ "$(probe sounds)" -ge 3 ] || fail "fewer than three sounds (the strike, the cue ball on a red, more)"
# A gentle shot: the cue ball meets the reds at under 1 m/s, about a tenth of full loudness.
[ "$(probe peak)" -gt 100 ] || fail "the shot is too quiet to hear"
grep -qxF "$NO_DEVICE_LINE" "$GAME_OUT" && fail "no audio device reported with the wave backend"

rm -f "$WAVE"
play_shot m
echo "muted: $("$PROBE" "$WAVE")"
grep -qxF "SOUND:: OFF" "$GAME_OUT" || fail "'m' did not print SOUND:: OFF"
# The mixer dithers its 16-bit output: silence is a sample or two.
[ "$(probe sounds)" -eq 0 ] && [ "$(probe peak)" -le 8 ] || fail "sound with the sound muted"

# A sound server that is not there: no device at all.
export ALSOFT_DRIVERS=pulse PULSE_SERVER=unix:$E2E_DIR/no-sound-server
unset ALSOFT_CONF
play_shot
[ "$(grep -cxF "$NO_DEVICE_LINE" "$GAME_OUT")" -eq 1 ] || fail "not one line saying there is no audio device"
echo "PASS"
