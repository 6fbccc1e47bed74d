# What the render scripts share; include it first thing. render_setup(<script> <vars>...) stops when
# one of the -D settings is missing, then names the work files after OUTPUT (`stem`, `midi`, `wav`)
# in WORK_DIR and makes that folder.
macro(render_setup script)
  foreach(var ${ARGN})
    if(NOT DEFINED ${var})
      message(FATAL_ERROR "${script}: ${var} is not set")
    endif()
  endforeach()
  get_filename_component(stem "${OUTPUT}" NAME_WE)
  set(midi "${WORK_DIR}/${stem}.mid")
  set(wav "${WORK_DIR}/${stem}.wav")
  file(MAKE_DIRECTORY "${WORK_DIR}")
endmacro()

# Runs a program and stops on failure with its output; what it printed is left in `run_output`.
function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    list(JOIN ARGN " " cmd)
    message(FATAL_ERROR "failed (${rc}): ${cmd}\n${out}${err}")
  endif()
  set(run_output "${out}" PARENT_SCOPE)
endfunction()
