# SPDX-License-Identifier: MIT
# cmake -DDOT=... -DPAGES=... -P RunDot.cmake: Graphviz lays out every
# PAGES/*.dot that report_pages wrote, without an error or a warning.
file(GLOB graphs "${PAGES}/*.dot")
if(NOT graphs)
  message(FATAL_ERROR "no graphs in ${PAGES}")
endif()
foreach(graph ${graphs})
  execute_process(COMMAND "${DOT}" -Tsvg "${graph}" RESULT_VARIABLE status
                  OUTPUT_QUIET ERROR_VARIABLE complaint)
  if(NOT status EQUAL 0 OR complaint)
    message(FATAL_ERROR "dot on ${graph}: status ${status}\n${complaint}")
  endif()
  message(STATUS "dot lays out ${graph}")
endforeach()
