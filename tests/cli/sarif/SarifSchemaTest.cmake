# SPDX-License-Identifier: MIT
# Runs fbtrns check --format sarif with ARGS ('|'-separated) and validates
# the log against the SARIF 2.1.0 schema SCHEMA with PYTHON. Without the
# schema or the jsonschema module the test is skipped (ctest reads "SKIPPED:"),
# except under CI (CI=true), which installs both and fails without them.
string(REPLACE "|" ";" args "${ARGS}")
macro(skip why)
  if("$ENV{CI}" STREQUAL "true")
    message(FATAL_ERROR "${why}")
  endif()
  message("SKIPPED: ${why}")
  return()
endmacro()

if(NOT EXISTS "${SCHEMA}")
  skip("no SARIF schema at ${SCHEMA}: run tests/cli/sarif/fetch-schema.sh")
endif()
execute_process(COMMAND "${TOOL}" check ${args} --format sarif
                RESULT_VARIABLE status OUTPUT_FILE "${LOG}" ERROR_VARIABLE err)
if(NOT status MATCHES "^[01]$")
  message(FATAL_ERROR "fbtrns check exited with ${status}\n${err}")
endif()
execute_process(COMMAND "${PYTHON}" "${VALIDATOR}" "${SCHEMA}" "${LOG}"
                RESULT_VARIABLE valid OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(valid STREQUAL "77")
  skip("${out}")
elseif(NOT valid STREQUAL "0")
  message(FATAL_ERROR "the SARIF log ${LOG} is not valid:\n${out}")
endif()
message("${out}")
