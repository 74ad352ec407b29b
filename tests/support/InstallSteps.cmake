# SPDX-License-Identifier: MIT
# Steps shared by the install tests (cmake -P scripts): a command that must
# succeed, and an install of the build into a fresh prefix.

# Runs a command; stops the test with its output when it fails.
function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "failed: ${ARGN}\n${out}\n${err}")
  endif()
  message("${out}")
endfunction()

# Installs BINARY_DIR into a fresh prefix: every component, or the one named.
function(install_into prefix)
  file(REMOVE_RECURSE "${prefix}")
  set(component "")
  if(ARGC GREATER 1)
    set(component --component ${ARGV1})
  endif()
  run(${CMAKE_COMMAND} --install "${BINARY_DIR}" --prefix "${prefix}" ${component})
endfunction()
