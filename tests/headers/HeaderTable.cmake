# The public headers and the language versions each compiles in, for the
# header tests (CMakeLists.txt makes one per version, HeaderMatrix.cmake runs it).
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
  QZEFbTrns/QZEEdaUIntArray.h      -   c++11
  qzenv/libqzecommon.h             c99 c++98
  qzenv/QZEEnvObserve.h            c99 c++98
  qzenv/LibQZCCommon.h             c99 c++98
  qzenv/QZPlatform.h               -   c++11
  qzenv/QZEEdaApi.h                -   c++11
  qzenv/QZEEdaClasses.h            -   c++11
  qzenv/QZEEdaFileMap.h            -   c++11
  qzenv/QZEEdaTrace.h              -   c++11
  qzenv/QZEFilePath.h              -   c++11
  qzenv/libqzeeda.h                -   c++11)
