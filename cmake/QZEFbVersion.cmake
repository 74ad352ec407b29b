# SPDX-License-Identifier: MIT
# The version of project() is the one of include/QZEFbTrns/QZEFbVersion.h.
file(STRINGS "${PROJECT_SOURCE_DIR}/include/QZEFbTrns/QZEFbVersion.h" QZEFB_HEADER_VERSION
     REGEX "#define QZEFB_VERSION_STRING ")
if(NOT QZEFB_HEADER_VERSION MATCHES "\"${PROJECT_VERSION}\"")
  message(FATAL_ERROR "QZEFbVersion.h says ${QZEFB_HEADER_VERSION}, project() ${PROJECT_VERSION}")
endif()

# The project's version on every shared library: on ELF systems
# libX.so -> libX.so.MAJOR -> libX.so.MAJOR.MINOR.PATCH with the SONAME
# libX.so.MAJOR, so that a caller built today keeps loading the library of the
# same major version; on Windows the DLL's name stays as callers load it, and a
# version resource carries the version instead.
set(QZEFB_VERSION_RC_TEMPLATE "${CMAKE_CURRENT_LIST_DIR}/QZEFbVersion.rc.in")

# On ELF systems each library's exports.map, beside its sources, names what
# it exports under a version node of its own and keeps the rest inside.
function(qzefb_library_version target description)
  set_target_properties(${target} PROPERTIES
    VERSION ${PROJECT_VERSION}
    SOVERSION ${PROJECT_VERSION_MAJOR})
  if(NOT WIN32 AND NOT APPLE)
    get_target_property(dir ${target} SOURCE_DIR)
    target_link_options(${target} PRIVATE "LINKER:--version-script=${dir}/exports.map")
    set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS "${dir}/exports.map")
  endif()
  if(WIN32)
    set(QZEFB_RC_DESCRIPTION "${description}")
    set(QZEFB_RC_FILE_NAME "${CMAKE_SHARED_LIBRARY_PREFIX}${target}${CMAKE_SHARED_LIBRARY_SUFFIX}")
    set(rc "${PROJECT_BINARY_DIR}/version/${target}.rc")
    configure_file("${QZEFB_VERSION_RC_TEMPLATE}" "${rc}" @ONLY)
    target_sources(${target} PRIVATE "${rc}")
  endif()
endfunction()
