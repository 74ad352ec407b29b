# SPDX-License-Identifier: MIT
# Configures the project in fresh folders as if GoogleTest were not installed
# (a target that links it would fail the generation as well).
cmake_minimum_required(VERSION 3.20)
# Tests option, configure succeeds, texts its output must hold.
set(cases
  OFF  yes  "fbtrns"
  ON   no   "apt-get install libgtest-dev|-DQZEFB_BUILD_TESTS=OFF")
set(failures "")
while(cases)
  list(POP_FRONT cases tests expected texts)
  set(dir "${WORK_DIR}/tests-${tests}")
  file(REMOVE_RECURSE "${dir}")
  execute_process(COMMAND "${CMAKE_COMMAND}" -S "${SOURCE_DIR}" -B "${dir}" -G "${GENERATOR}"
                          "-DCMAKE_C_COMPILER=${C_COMPILER}" "-DCMAKE_CXX_COMPILER=${CXX_COMPILER}"
                          -DQZEFB_BUILD_TESTS=${tests} -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON
                  RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
  set(succeeded no)
  if(result EQUAL 0)
    set(succeeded yes)
    # The targets of the generated build, to find the tool among them.
    execute_process(COMMAND "${CMAKE_COMMAND}" --build "${dir}" --target help
                    OUTPUT_VARIABLE targets)
    string(APPEND out "${targets}")
  endif()
  if(NOT succeeded STREQUAL expected)
    list(APPEND failures "tests ${tests}: configure succeeded: ${succeeded}\n${out}${err}")
  endif()
  string(REPLACE "|" ";" texts "${texts}")
  foreach(text ${texts})
    string(FIND "${out}${err}" "${text}" at)
    if(at LESS 0)
      list(APPEND failures "tests ${tests}: no \"${text}\" in\n${out}${err}")
    endif()
  endforeach()
endwhile()
if(failures)
  list(JOIN failures "\n" failures)
  message(FATAL_ERROR "${failures}")
endif()
