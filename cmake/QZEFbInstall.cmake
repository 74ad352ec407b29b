# cmake --install: public headers, the library with its environment stand-ins,
# and a package configuration, so that a caller's find_package(QZEFbTrns)
# gives the one imported target QZEFbTrns::QZEFbTrns.
include(CMakePackageConfigHelpers)

install(DIRECTORY "${PROJECT_SOURCE_DIR}/include/QZEFbTrns"
        DESTINATION "${CMAKE_INSTALL_INCLUDEDIR}")
install(FILES
  "${PROJECT_SOURCE_DIR}/src/platform/QZPlatform.h"
  "${PROJECT_SOURCE_DIR}/src/env/libqzecommon/libqzecommon.h"
  "${PROJECT_SOURCE_DIR}/src/env/libqzecommon/QZEEnvObserve.h"
  "${PROJECT_SOURCE_DIR}/src/env/LibQZCCommon/LibQZCCommon.h"
  "${PROJECT_SOURCE_DIR}/src/env/libqzeeda/libqzeeda.h"
  "${PROJECT_SOURCE_DIR}/src/env/libqzeeda/QZEEdaApi.h"
  "${PROJECT_SOURCE_DIR}/src/env/libqzeeda/QZEEdaFileMap.h"
  "${PROJECT_SOURCE_DIR}/src/env/libqzeeda/QZEFilePath.h"
  "${PROJECT_SOURCE_DIR}/src/env/libqzeeda/QZEEdaClasses.h"
  "${PROJECT_SOURCE_DIR}/src/env/libqzeeda/QZEEdaTrace.h"
  DESTINATION "${CMAKE_INSTALL_INCLUDEDIR}/qzenv")

install(TARGETS QZEFbTrns qzeeda QZCCommon qzecommon qzplatform
        EXPORT QZEFbTrnsTargets
        RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}"
        LIBRARY DESTINATION "${CMAKE_INSTALL_LIBDIR}"
        ARCHIVE DESTINATION "${CMAKE_INSTALL_LIBDIR}")
install(EXPORT QZEFbTrnsTargets NAMESPACE QZEFbTrns::
        DESTINATION "${CMAKE_INSTALL_LIBDIR}/cmake/QZEFbTrns")

configure_package_config_file("${PROJECT_SOURCE_DIR}/cmake/QZEFbTrnsConfig.cmake.in"
  "${PROJECT_BINARY_DIR}/QZEFbTrnsConfig.cmake"
  INSTALL_DESTINATION "${CMAKE_INSTALL_LIBDIR}/cmake/QZEFbTrns")
write_basic_package_version_file("${PROJECT_BINARY_DIR}/QZEFbTrnsConfigVersion.cmake"
  COMPATIBILITY SameMajorVersion)
install(FILES "${PROJECT_BINARY_DIR}/QZEFbTrnsConfig.cmake"
              "${PROJECT_BINARY_DIR}/QZEFbTrnsConfigVersion.cmake"
        DESTINATION "${CMAKE_INSTALL_LIBDIR}/cmake/QZEFbTrns")
