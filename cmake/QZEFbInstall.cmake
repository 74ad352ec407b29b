# SPDX-License-Identifier: MIT
# cmake --install, in two components:
#   Library      the library, its public headers, its CMake package and its
#                pkg-config file (with the compiler's runtime DLLs on Windows)
#   Environment  the stand-ins of the environment's sibling libraries, in a
#                folder of their own (LIBDIR/qzenv) so that no program takes them
#                for the real environment's, with their headers in include/qzenv,
#                the journal's seam QZEEnvObserve.h among them; a real
#                environment brings its own
#   Tool         fbtrns (tools/fbtrns), with a run path to the stand-ins
# find_package(QZEFbTrns) gives the imported target QZEFbTrns::QZEFbTrns, with
# the stand-ins when they are installed.
include(CMakePackageConfigHelpers)

set(QZEFB_PACKAGE_DIR "${CMAKE_INSTALL_LIBDIR}/cmake/QZEFbTrns")
set(QZEFB_ENVIRONMENT_LIBDIR "${CMAKE_INSTALL_LIBDIR}/qzenv")
set(QZEFB_ENVIRONMENT_LIBRARIES ${QZEFB_SHARED_LIBRARY_TARGETS})
list(REMOVE_ITEM QZEFB_ENVIRONMENT_LIBRARIES QZEFbTrns)

# Run paths, unless the caller gives their own (CMAKE_INSTALL_RPATH) or wants
# none (QZEFB_INSTALL_RPATH=OFF). Each leads to a folder that the install
# makes: the stand-ins find each other beside themselves; fbtrns finds them in
# their folder, and the library in its own where the loader does not search;
# the library finds the stand-ins only under a prefix of its own, since under
# a system prefix the environment's libraries are the loader's to find (a real
# environment's) or the program's (fbtrns's run path).
# fbtrns loads every stand-in itself (a linker that drops unused libraries would
# leave the library to find them, and it has no run path under /usr).
if(TARGET fbtrns AND NOT WIN32 AND NOT APPLE)
  target_link_options(fbtrns PRIVATE "LINKER:--no-as-needed")
endif()
if(QZEFB_INSTALL_RPATH AND NOT CMAKE_INSTALL_RPATH AND NOT WIN32 AND NOT APPLE)
  list(FIND CMAKE_CXX_IMPLICIT_LINK_DIRECTORIES "${CMAKE_INSTALL_FULL_LIBDIR}" system_libdir)
  set_target_properties(${QZEFB_ENVIRONMENT_LIBRARIES} PROPERTIES INSTALL_RPATH "$ORIGIN")
  if(system_libdir LESS 0)
    set_target_properties(QZEFbTrns PROPERTIES INSTALL_RPATH "$ORIGIN/qzenv")
  endif()
  if(TARGET fbtrns)
    file(RELATIVE_PATH to_libdir "${CMAKE_INSTALL_FULL_BINDIR}" "${CMAKE_INSTALL_FULL_LIBDIR}")
    set(tool_rpath "$ORIGIN/${to_libdir}/qzenv")
    if(system_libdir LESS 0)
      list(APPEND tool_rpath "$ORIGIN/${to_libdir}")
    endif()
    set_target_properties(fbtrns PROPERTIES INSTALL_RPATH "${tool_rpath}")
  endif()
endif()

install(DIRECTORY "${PROJECT_SOURCE_DIR}/include/QZEFbTrns"
        DESTINATION "${CMAKE_INSTALL_INCLUDEDIR}" COMPONENT Library)
install(TARGETS QZEFbTrns EXPORT QZEFbTrnsTargets
        RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}" COMPONENT Library
        LIBRARY DESTINATION "${CMAKE_INSTALL_LIBDIR}" COMPONENT Library
        ARCHIVE DESTINATION "${CMAKE_INSTALL_LIBDIR}" COMPONENT Library)
install(EXPORT QZEFbTrnsTargets NAMESPACE QZEFbTrns::
        DESTINATION "${QZEFB_PACKAGE_DIR}" COMPONENT Library)

# The headers that the library's exported C++ interface is declared in: the
# class library subset, the engineering data classes with their export macros
# and the path class with its getters. They install with the Library, beside
# its own headers, so that every header of the Library compiles with the
# Library alone; the stand-ins' headers find them there.
install(FILES
  "${PROJECT_SOURCE_DIR}/src/platform/QZPlatform.h"
  "${PROJECT_SOURCE_DIR}/src/env/libqzeeda/QZEEdaApi.h"
  "${PROJECT_SOURCE_DIR}/src/env/libqzeeda/QZEEdaFileMap.h"
  "${PROJECT_SOURCE_DIR}/src/env/libqzeeda/QZEFilePath.h"
  "${PROJECT_SOURCE_DIR}/src/env/libqzeeda/QZEEdaClasses.h"
  DESTINATION "${CMAKE_INSTALL_INCLUDEDIR}/QZEFbTrns" COMPONENT Library)
install(FILES
  "${PROJECT_SOURCE_DIR}/src/env/libqzecommon/libqzecommon.h"
  "${PROJECT_SOURCE_DIR}/src/env/libqzecommon/QZEEnvObserve.h"
  "${PROJECT_SOURCE_DIR}/src/env/LibQZCCommon/LibQZCCommon.h"
  "${PROJECT_SOURCE_DIR}/src/env/libqzeeda/libqzeeda.h"
  "${PROJECT_SOURCE_DIR}/src/env/libqzeeda/QZEEdaTrace.h"
  DESTINATION "${CMAKE_INSTALL_INCLUDEDIR}/qzenv" COMPONENT Environment)
install(TARGETS ${QZEFB_ENVIRONMENT_LIBRARIES} EXPORT QZEFbTrnsEnvironmentTargets
        RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}" COMPONENT Environment
        LIBRARY DESTINATION "${QZEFB_ENVIRONMENT_LIBDIR}" COMPONENT Environment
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
