# Runs one scenario script with the executable and checks its exit code and message.
# -DEXE -DSCRIPT -DDATA_DIR -DCODE -DMESSAGE_FILE (text the error output must contain; may be
# empty) [-DSCENE] [-DKEEP=1 keeps the data folder]
if(NOT KEEP)
  file(REMOVE_RECURSE "${DATA_DIR}")
endif()
set(args --headless --data-dir "${DATA_DIR}" --script "${SCRIPT}")
if(SCENE)
  list(APPEND args --scene "${SCENE}")
endif()
execute_process(COMMAND "${EXE}" ${args}
  RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
message("${out}")
message("${err}")
if(NOT code STREQUAL "${CODE}")
  message(FATAL_ERROR "exit code ${code}, expected ${CODE}")
endif()
file(READ "${MESSAGE_FILE}" MESSAGE)
if(MESSAGE)
  string(FIND "${err}" "${MESSAGE}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the message does not contain: ${MESSAGE}")
  endif()
endif()
