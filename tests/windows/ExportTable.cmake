# SPDX-License-Identifier: MIT
# Reads the names of the export table of LIBRARY with OBJDUMP -p, writes them
# demangled (CXXFILT) one per line into NAMES, then runs TEST (through
# EMULATOR when cross-built) with QZEFB_EXPORTS naming that file.
execute_process(COMMAND "${OBJDUMP}" -p "${LIBRARY}"
                OUTPUT_VARIABLE dump RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${OBJDUMP} -p ${LIBRARY} failed: ${status}")
endif()

# The names follow "[Ordinal/Name Pointer] Table", one "[ n] name" per line.
string(FIND "${dump}" "[Ordinal/Name Pointer] Table" start)
if(start LESS 0)
  message(FATAL_ERROR "${LIBRARY} has no export name table")
endif()
string(SUBSTRING "${dump}" ${start} -1 table)
string(REGEX MATCHALL "\n[ \t]*\\[ *[0-9]+\\] [^\n]+" rows "${table}")
set(mangled "")
foreach(row ${rows})
  string(REGEX REPLACE "^\n[ \t]*\\[ *[0-9]+\\] " "" name "${row}")
  string(APPEND mangled "${name}\n")
endforeach()
file(WRITE "${NAMES}.mangled" "${mangled}")
execute_process(COMMAND "${CXXFILT}" INPUT_FILE "${NAMES}.mangled" OUTPUT_FILE "${NAMES}"
                RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${CXXFILT} failed: ${status}")
endif()

execute_process(COMMAND "${CMAKE_COMMAND}" -E env "QZEFB_EXPORTS=${NAMES}" ${EMULATOR} "${TEST}"
                RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "export table test failed: ${status}")
endif()
