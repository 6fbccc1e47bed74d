# Renders a melody text file to a loopable Ogg Vorbis file:
#   melody -> MIDI (two passes) -> fluidsynth -> keep the second pass -> Vorbis.
# The second pass starts with the echo and release of the first, exactly what the start of
# the loop hears when playback wraps around, so the seam is silent.
# Run with: cmake -DMELODY_TOOL=... -DMELODY=... -DSOUNDFONT=... -DFLUIDSYNTH=... -DSOX=...
#                 -DWORK_DIR=... -DOUTPUT=... -P render_music.cmake
include(${CMAKE_CURRENT_LIST_DIR}/render_common.cmake)
render_setup(render_music.cmake MELODY_TOOL MELODY SOUNDFONT FLUIDSYNTH SOX WORK_DIR OUTPUT)

run("${MELODY_TOOL}" --repeat 2 --print-seconds "${MELODY}" "${midi}")
string(STRIP "${run_output}" seconds)

run("${FLUIDSYNTH}" -n -i -q -g 0.6 -r 44100 -F "${wav}" "${SOUNDFONT}" "${midi}")

# pad guards against a render that stops a hair before the end of the second pass.
run("${SOX}" -R -V1 "${wav}" -C 4 "${OUTPUT}" pad 0 1 trim "${seconds}" "${seconds}" gain -n -4)
file(REMOVE "${wav}")
