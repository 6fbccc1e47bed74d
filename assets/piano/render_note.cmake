# Renders one sustained note of a General MIDI instrument to a short Ogg Vorbis sample:
#   one-note melody -> MIDI -> fluidsynth -> trim, fade out and normalise with sox.
# Run with: cmake -DMELODY_TOOL=... -DSOUNDFONT=... -DFLUIDSYNTH=... -DSOX=... -DPROGRAM=...
#                 -DNOTE=... -DSECONDS=... -DWORK_DIR=... -DOUTPUT=... -P render_note.cmake
include(${CMAKE_CURRENT_LIST_DIR}/../tools/render_common.cmake)
render_setup(render_note.cmake MELODY_TOOL SOUNDFONT FLUIDSYNTH SOX PROGRAM NOTE SECONDS WORK_DIR OUTPUT)
set(melody "${WORK_DIR}/${stem}.txt")

# A whole note at 60 bpm holds for four seconds, longer than any sample we keep.
file(WRITE "${melody}" "tempo 60\ntime 4/4\nvoice note program ${PROGRAM} velocity 100\n${NOTE}:w |\n")
run("${MELODY_TOOL}" "${melody}" "${midi}")
run("${FLUIDSYNTH}" -n -i -q -g 0.8 -r 44100 -F "${wav}" "${SOUNDFONT}" "${midi}")

# Mono keeps 176 voices cheap; the fade hides the cut; silence before the attack would delay
# every strike, so it is trimmed away.
run("${SOX}" -R -V1 "${wav}" -c 1 -C 5 "${OUTPUT}" silence 1 0.001 0.1% trim 0 "${SECONDS}"
    fade t 0 "${SECONDS}" 1 gain -n -1)
file(REMOVE "${wav}")
