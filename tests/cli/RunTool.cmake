# Runs TOOL with ARGS ('|'-separated), optionally under ENV (NAME=VALUE), and
# checks its exit status against EXPECT_STATUS and its standard output against
# the regular expression EXPECT_OUTPUT ("-" for none).
string(REPLACE "|" ";" args "${ARGS}")
set(command "${TOOL}" ${args})
if(NOT ENV STREQUAL "-")
  set(command "${CMAKE_COMMAND}" -E env "${ENV}" ${command})
endif()
execute_process(COMMAND ${command} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status STREQUAL "${EXPECT_STATUS}")
  message(FATAL_ERROR "exit status ${status}, expected ${EXPECT_STATUS}\n${out}\n${err}")
endif()
if(NOT EXPECT_OUTPUT STREQUAL "-")
  string(REPLACE "\n" " " flat "${out}")
  if(NOT flat MATCHES "${EXPECT_OUTPUT}")
    message(FATAL_ERROR "output does not match '${EXPECT_OUTPUT}':\n${out}")
  endif()
endif()
