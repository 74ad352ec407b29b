# SPDX-License-Identifier: MIT
# Installs the build into a fresh prefix, then builds the C caller with the
# flags of `pkg-config --cflags --libs QZEFbTrns` as strict C89 and runs it.
cmake_minimum_required(VERSION 3.20)
include("${CMAKE_CURRENT_LIST_DIR}/../support/InstallSteps.cmake")
file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}/project")
install_into("${WORK_DIR}/prefix")
set(ENV{PKG_CONFIG_PATH} "${WORK_DIR}/prefix/${LIBDIR}/pkgconfig")

function(pkg_config var)
  execute_process(COMMAND "${PKG_CONFIG}" ${ARGN} QZEFbTrns RESULT_VARIABLE result
                  OUTPUT_VARIABLE out ERROR_VARIABLE err OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "pkg-config ${ARGN} QZEFbTrns failed: ${err}")
  endif()
  set(${var} "${out}" PARENT_SCOPE)
endfunction()

pkg_config(version --modversion)
if(NOT version STREQUAL VERSION)
  message(FATAL_ERROR "pkg-config gives version ${version}, the project is ${VERSION}")
endif()
pkg_config(flags --cflags --libs)
pkg_config(libdir --variable=libdir)
separate_arguments(flags UNIX_COMMAND "${flags}")
set(caller "${WORK_DIR}/caller")
run("${C_COMPILER}" -std=c89 -Wall -Wextra -pedantic-errors -Werror
    "${CALLER_DIR}/caller.c" ${flags} -o "${caller}")
# The prefix is no system folder: the loader is told where the libraries are.
set(ENV{LD_LIBRARY_PATH} "${libdir}")
run("${caller}" "${WORK_DIR}/project")
