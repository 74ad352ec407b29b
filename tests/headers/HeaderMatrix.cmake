# Installs the build into a fresh prefix and compiles, as the language version
# VERSION, every installed header that promises it (HeaderTable.cmake), each
# on its own: a unit that includes it and declares one thing of its own, with
# -Wall -Wextra -pedantic-errors -Werror. The record's layout check must also
# refuse a wrong size, where the version has no static assertion too.
cmake_minimum_required(VERSION 3.20)
include("${CMAKE_CURRENT_LIST_DIR}/../support/InstallSteps.cmake")
include("${CMAKE_CURRENT_LIST_DIR}/HeaderTable.cmake")
file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}")
install_into("${WORK_DIR}/prefix")
set(include "${WORK_DIR}/prefix/${INCLUDEDIR}")

if(VERSION IN_LIST c_versions)
  set(language c)
  set(compiler "${C_COMPILER}")
  set(versions ${c_versions})
  set(lowest_column 1)
else()
  set(language c++)
  set(compiler "${CXX_COMPILER}")
  set(versions ${cxx_versions})
  set(lowest_column 2)
endif()
list(FIND versions "${VERSION}" wanted)

# Compiles text as VERSION; ok tells whether it compiled, errors what was said.
function(compile name text)
  string(MAKE_C_IDENTIFIER "${name}" unit)
  file(WRITE "${WORK_DIR}/${unit}.txt" "${text}")
  execute_process(COMMAND "${compiler}" -x ${language} -std=${VERSION}
                          -Wall -Wextra -pedantic-errors -Werror -fsyntax-only
                          -I "${include}" -I "${include}/qzenv" "${WORK_DIR}/${unit}.txt"
                  RESULT_VARIABLE result ERROR_VARIABLE said OUTPUT_VARIABLE said)
  if(result EQUAL 0)
    set(ok TRUE PARENT_SCOPE)
  else()
    set(ok FALSE PARENT_SCOPE)
  endif()
  set(errors "${said}" PARENT_SCOPE)
endfunction()

set(failures "")
set(listed "")
set(rows ${headers})
while(rows)
  list(SUBLIST rows 0 3 row)
  list(REMOVE_AT rows 0 1 2)
  list(GET row 0 header)
  list(GET row ${lowest_column} lowest)
  list(APPEND listed ${header})
  list(FIND versions "${lowest}" first)
  if(first LESS 0 OR wanted LESS first)
    continue()
  endif()
  if(NOT EXISTS "${include}/${header}")
    list(APPEND failures "${header}: not installed")
    continue()
  endif()
  compile(${header} "#include \"${header}\"\ntypedef int qzefb_unit_of_its_own;\n")
  if(NOT ok)
    list(APPEND failures "${header}:\n${errors}")
  endif()
endwhile()

file(GLOB_RECURSE installed RELATIVE "${include}" "${include}/*.h")
foreach(header ${installed})
  if(NOT header IN_LIST listed)
    list(APPEND failures "${header}: installed, but no row says in which versions it compiles")
  endif()
endforeach()

compile(layout "#include \"QZEFbTrns/QZEEdtIOMFbusData.h\"
QZE_FB_LAYOUT_CHECK(sizeof(QZEEdtIOMFbusData) == 49169, \"record\");\n")
if(ok)
  list(APPEND failures "the layout check passes a wrong record size")
endif()

if(failures)
  list(JOIN failures "\n" failures)
  message(FATAL_ERROR "as ${VERSION}:\n${failures}")
endif()
