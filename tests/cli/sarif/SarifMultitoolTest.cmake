# SPDX-License-Identifier: MIT
# Runs fbtrns check --format sarif once per argument list of RUNS (lists
# separated by ';', arguments by '|', a leading "<FILE|" for standard input)
# and the SARIF multitool's validate with the SARIF and GitHub rules on each
# log; any error fails the test. @OUTSIDE@ in a run names a copy of the
# faulty example outside the working folder, whose paths are absolute. Without the multitool the test is skipped
# (ctest reads "SKIPPED:"), except under CI (CI=true), which installs it
# (tests/cli/sarif/install-multitool.sh) and fails without it.
if(NOT EXISTS "${MULTITOOL}")
  if("$ENV{CI}" STREQUAL "true")
    message(FATAL_ERROR "no SARIF multitool at ${MULTITOOL}: run tests/cli/sarif/install-multitool.sh")
  endif()
  message("SKIPPED: no SARIF multitool at ${MULTITOOL}: run tests/cli/sarif/install-multitool.sh")
  return()
endif()
# The multitool is a .NET program; it needs no locale data of the system.
set(ENV{DOTNET_SYSTEM_GLOBALIZATION_INVARIANT} 1)
set(outside "$ENV{TMPDIR}")
if(NOT outside)
  set(outside /tmp)
endif()
string(RANDOM LENGTH 8 suffix)
set(outside "${outside}/fbtrns-sarif-${suffix}")
file(COPY "${CMAKE_CURRENT_SOURCE_DIR}/examples/faulty-segment" DESTINATION "${outside}")
set(n 0)
foreach(run IN LISTS RUNS)
  string(REPLACE "@OUTSIDE@" "${outside}/faulty-segment" run "${run}")
  math(EXPR n "${n} + 1")
  string(REPLACE "|" ";" args "${run}")
  set(input)
  list(GET args 0 first)
  if(first MATCHES "^<(.*)")
    set(input INPUT_FILE "${CMAKE_MATCH_1}")
    list(REMOVE_AT args 0)
  endif()
  set(log "${WORK}/check-${n}.sarif")
  execute_process(COMMAND "${TOOL}" check ${args} --format sarif ${input}
                  RESULT_VARIABLE status OUTPUT_FILE "${log}" ERROR_VARIABLE err)
  if(NOT status MATCHES "^[012]$")
    message(FATAL_ERROR "fbtrns check ${run} exited with ${status}\n${err}")
  endif()
  file(REMOVE "${log}.out")
  execute_process(COMMAND "${MULTITOOL}" validate --rule-kind "Sarif;Gh" "${log}" -o "${log}.out"
                  RESULT_VARIABLE valid OUTPUT_VARIABLE out ERROR_VARIABLE out)
  string(REGEX MATCHALL "[^\n]*: error [^\n]*" errors "${out}")
  if(NOT valid STREQUAL "0" OR errors OR NOT out MATCHES "Analysis completed successfully")
    message(FATAL_ERROR "the SARIF log of fbtrns check ${run} (${log}) fails validation:\n${out}")
  endif()
  message("valid: fbtrns check ${run} (exit ${status})")
endforeach()
file(REMOVE_RECURSE "${outside}")
