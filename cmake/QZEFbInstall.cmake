# SPDX-License-Identifier: MIT
# cmake --install, in two components:
#   Library      the library, its public headers, its CMake package and its
#                pkg-config file (with the compiler's runtime DLLs on Windows)
#   Environment  the stand-ins of the environment's sibling libraries with their
#                headers in include/qzenv, the journal's seam QZEEnvObserve.h
#                among them; a real environment brings its own
# find_package(QZEFbTrns) gives the imported target QZEFbTrns::QZEFbTrns, with
# the stand-ins when they are installed.
include(CMakePackageConfigHelpers)

set(QZEFB_PACKAGE_DIR "${CMAKE_INSTALL_LIBDIR}/cmake/QZEFbTrns")
set(QZEFB_ENVIRONMENT_LIBRARIES ${QZEFB_SHARED_LIBRARY_TARGETS})
list(REMOVE_ITEM QZEFB_ENVIRONMENT_LIBRARIES QZEFbTrns)

install(DIRECTORY "${PROJECT_SOURCE_DIR}/include/QZEFbTrns"
        DESTINATION "${CMAKE_INSTALL_INCLUDEDIR}" COMPONENT Library)
install(TARGETS QZEFbTrns EXPORT QZEFbTrnsTargets
        RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}" COMPONENT Library
        LIBRARY DESTINATION "${CMAKE_INSTALL_LIBDIR}" COMPONENT Library
        ARCHIVE DESTINATION "${CMAKE_INSTALL_LIBDIR}" COMPONENT Library)
install(EXPORT QZEFbTrnsTargets NAMESPACE QZEFbTrns::
        DESTINATION "${QZEFB_PACKAGE_DIR}" COMPONENT Library)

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
  DESTINATION "${CMAKE_INSTALL_INCLUDEDIR}/qzenv" COMPONENT Environment)
install(TARGETS ${QZEFB_ENVIRONMENT_LIBRARIES} EXPORT QZEFbTrnsEnvironmentTargets
        RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}" COMPONENT Environment
        LIBRARY DESTINATION "${CMAKE_INSTALL_LIBDIR}" COMPONENT Environment
        ARCHIVE DESTINATION "${CMAKE_INSTALL_LIBDIR}" COMPONENT Environment)
install(EXPORT QZEFbTrnsEnvironmentTargets NAMESPACE QZEFbTrns::
        DESTINATION "${QZEFB_PACKAGE_DIR}" COMPONENT Environment)

configure_package_config_file("${PROJECT_SOURCE_DIR}/cmake/QZEFbTrnsConfig.cmake.in"
  "${PROJECT_BINARY_DIR}/QZEFbTrnsConfig.cmake"
  INSTALL_DESTINATION "${QZEFB_PACKAGE_DIR}")
write_basic_package_version_file("${PROJECT_BINARY_DIR}/QZEFbTrnsConfigVersion.cmake"
  VERSION ${PROJECT_VERSION} COMPATIBILITY SameMajorVersion)
install(FILES "${PROJECT_BINARY_DIR}/QZEFbTrnsConfig.cmake"
              "${PROJECT_BINARY_DIR}/QZEFbTrnsConfigVersion.cmake"
        DESTINATION "${QZEFB_PACKAGE_DIR}" COMPONENT Library)

# pkg-config: found relative to its own folder, so that the installed tree
# may be moved (cmake --install --prefix DIR included).
set(QZEFB_PC_DIR "${CMAKE_INSTALL_LIBDIR}/pkgconfig")
file(RELATIVE_PATH QZEFB_PC_PREFIX "${CMAKE_INSTALL_PREFIX}/${QZEFB_PC_DIR}" "${CMAKE_INSTALL_PREFIX}")
string(REGEX REPLACE "/$" "" QZEFB_PC_PREFIX "\${pcfiledir}/${QZEFB_PC_PREFIX}")
configure_file("${PROJECT_SOURCE_DIR}/cmake/QZEFbTrns.pc.in" "${PROJECT_BINARY_DIR}/QZEFbTrns.pc" @ONLY)
install(FILES "${PROJECT_BINARY_DIR}/QZEFbTrns.pc" DESTINATION "${QZEFB_PC_DIR}" COMPONENT Library)
