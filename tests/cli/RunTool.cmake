# SPDX-License-Identifier: MIT
# Runs TOOL with ARGS ('|'-separated), optionally under ENV (NAME=VALUE), and
# checks its exit status against EXPECT_STATUS, its standard output against
# the regular expression EXPECT_OUTPUT ("-" for none) and, when EXPECT_ERROR
# is set, the first line of its standard error against that text exactly.
# INPUT names the file its standard input reads; OUTPUT a file its standard
# output goes to, or "closed" for none open. EMULATOR, when set, runs it.
string(REPLACE "|" ";" args "${ARGS}")
set(command "${TOOL}" ${args})
if(EMULATOR)  # a cross-built tool runs through it (Wine)
  set(command "${EMULATOR}" ${command})
endif()
if(OUTPUT STREQUAL "closed")
  set(command sh -c "exec \"$0\" \"$@\" >&-" ${command})
endif()
if(NOT ENV STREQUAL "-")
  set(command "${CMAKE_COMMAND}" -E env "${ENV}" ${command})
endif()
set(redirects)
if(INPUT)
  list(APPEND redirects INPUT_FILE "${INPUT}")
endif()
if(OUTPUT AND NOT OUTPUT STREQUAL "closed")
  list(APPEND redirects OUTPUT_FILE "${OUTPUT}")
endif()
execute_process(COMMAND ${command} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err
                ${redirects})
if(NOT status STREQUAL "${EXPECT_STATUS}")
  message(FATAL_ERROR "exit status ${status}, expected ${EXPECT_STATUS}\n${out}\n${err}")
endif()
if(NOT EXPECT_OUTPUT STREQUAL "-")
  string(REPLACE "\n" " " flat "${out}")
  if(NOT flat MATCHES "${EXPECT_OUTPUT}")
    message(FATAL_ERROR "output does not match '${EXPECT_OUTPUT}':\n${out}")
  endif()
endif()
if(DEFINED EXPECT_ERROR)
  string(REGEX REPLACE "\r?\n.*" "" first "${err}")
  if(NOT first STREQUAL "${EXPECT_ERROR}")
    message(FATAL_ERROR "first line of standard error:\n${first}\nexpected:\n${EXPECT_ERROR}")
  endif()
endif()
