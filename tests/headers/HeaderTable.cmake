# SPDX-License-Identifier: MIT
# The public headers and the language versions each compiles in, for the
# header tests (CMakeLists.txt makes one per folder and version,
# HeaderMatrix.cmake runs it).
set(c_versions c89 c99 c11)
set(cxx_versions c++98 c++11 c++14 c++17 c++20)
# Header, lowest C version (- when it is C++ only), lowest C++ version.
set(headers
  QZEFbTrns/QZEEdtIOMFbusData.h    c89 c++98
  QZEFbTrns/QZEFbCodes.h           c89 c++98
  QZEFbTrns/QZEFbReadHostFileSet.h c89 c++98
  QZEFbTrns/QZEFbObserver.h        c89 c++98
  QZEFbTrns/QZEFilePathKeys.h      c89 c++98
  QZEFbTrns/QZEFilePathTable.h     c89 c++98
  QZEFbTrns/QZEFbTrnsExport.h      c89 c++98
  QZEFbTrns/QZEFbVersion.h         c89 c++98
  QZEFbTrns/QZEEdaUIntArray.h      -   c++11
  QZEFbTrns/QZEFilePath.h          -   c++11
  QZEFbTrns/QZEEdaFileMap.h        -   c++11
  QZEFbTrns/QZEEdaClasses.h        -   c++11
  QZEFbTrns/QZEEdaApi.h            -   c++11
  QZEFbTrns/QZPlatform.h           -   c++11
  qzenv/libqzecommon.h             c99 c++98
  qzenv/QZEEnvObserve.h            c99 c++98
  qzenv/LibQZCCommon.h             c99 c++98
  qzenv/QZEEdaTrace.h              -   c++11
  qzenv/libqzeeda.h                -   c++11)

# Sets var to the headers of folder (QZEFbTrns, qzenv) that promise version.
function(qzefb_headers_in var folder version)
  set(versions ${cxx_versions})
  set(column 2)
  if(version IN_LIST c_versions)
    set(versions ${c_versions})
    set(column 1)
  endif()
  list(FIND versions "${version}" wanted)
  set(found "")
  set(rows ${headers})
  while(rows)
    list(SUBLIST rows 0 3 row)
    list(REMOVE_AT rows 0 1 2)
    list(GET row 0 header)
    list(GET row ${column} lowest)
    get_filename_component(dir "${header}" DIRECTORY)
    list(FIND versions "${lowest}" first)
    if(dir STREQUAL folder AND first GREATER_EQUAL 0 AND wanted GREATER_EQUAL first)
      list(APPEND found ${header})
    endif()
  endwhile()
  set(${var} ${found} PARENT_SCOPE)
endfunction()
