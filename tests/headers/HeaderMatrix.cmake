# SPDX-License-Identifier: MIT
# Installs the build into a fresh prefix and compiles, as the language version
# VERSION, every installed header of FOLDER that promises it (HeaderTable.cmake),
# each on its own: a unit that includes it and declares one thing of its own,
# with -Wall -Wextra -pedantic-errors -Werror, and for C++ callers who build
# strictly -Wold-style-cast -Wconversion -Wsign-conversion too. With the library's folder, the
# record's layout check must also refuse a wrong size, where the version has
# no static assertion too.
cmake_minimum_required(VERSION 3.20)
include("${CMAKE_CURRENT_LIST_DIR}/../support/InstallSteps.cmake")
include("${CMAKE_CURRENT_LIST_DIR}/HeaderTable.cmake")
file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}")
install_into("${WORK_DIR}/prefix")
set(include "${WORK_DIR}/prefix/${INCLUDEDIR}")
# The library's headers compile with their own folder alone, the stand-ins'
# with the library's beside theirs, as the CMake package gives them.
set(include_dirs -I "${include}")
if(FOLDER STREQUAL "qzenv")
  list(APPEND include_dirs -I "${include}/qzenv" -I "${include}/QZEFbTrns")
endif()

set(language c++)
set(compiler "${CXX_COMPILER}")
set(strict -Wold-style-cast -Wconversion -Wsign-conversion)
if(VERSION IN_LIST c_versions)
  set(language c)
  set(compiler "${C_COMPILER}")
  set(strict -Wconversion)
endif()

# Compiles text as VERSION; ok tells whether it compiled, errors what was said.
function(compile name text)
  string(MAKE_C_IDENTIFIER "${name}" unit)
  file(WRITE "${WORK_DIR}/${unit}.txt" "${text}")
  execute_process(COMMAND "${compiler}" -x ${language} -std=${VERSION}
                          -Wall -Wextra ${strict} -pedantic-errors -Werror -fsyntax-only
                          ${include_dirs} "${WORK_DIR}/${unit}.txt"
                  RESULT_VARIABLE result ERROR_VARIABLE said OUTPUT_VARIABLE said)
  if(result EQUAL 0)
    set(ok TRUE PARENT_SCOPE)
  else()
    set(ok FALSE PARENT_SCOPE)
  endif()
  set(errors "${said}" PARENT_SCOPE)
endfunction()

set(failures "")
qzefb_headers_in(promised ${FOLDER} ${VERSION})
foreach(header ${promised})
  if(NOT EXISTS "${include}/${header}")
    list(APPEND failures "${header}: not installed")
    continue()
  endif()
  compile(${header} "#include \"${header}\"\ntypedef int qzefb_unit_of_its_own;\n")
  if(NOT ok)
    list(APPEND failures "${header}:\n${errors}")
  endif()
endforeach()

# Every installed header has its row.
set(listed "")
set(rows ${headers})
while(rows)
  list(POP_FRONT rows header lowest_c lowest_cxx)
  list(APPEND listed ${header})
endwhile()
file(GLOB installed RELATIVE "${include}" "${include}/${FOLDER}/*.h")
foreach(header ${installed})
  if(NOT header IN_LIST listed)
    list(APPEND failures "${header}: installed, but no row says in which versions it compiles")
  endif()
endforeach()

if(FOLDER STREQUAL "QZEFbTrns")
  compile(layout "#include \"QZEFbTrns/QZEEdtIOMFbusData.h\"
QZE_FB_LAYOUT_CHECK(sizeof(QZEEdtIOMFbusData) == 49169, \"record\");\n")
  if(ok)
    list(APPEND failures "the layout check passes a wrong record size")
  endif()
endif()

if(failures)
  list(JOIN failures "\n" failures)
  message(FATAL_ERROR "${FOLDER} as ${VERSION}:\n${failures}")
endif()
