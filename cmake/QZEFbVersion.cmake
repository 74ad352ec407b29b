# SPDX-License-Identifier: MIT
# The project's version on every shared library: on ELF systems
# libX.so -> libX.so.MAJOR -> libX.so.MAJOR.MINOR.PATCH with the SONAME
# libX.so.MAJOR, so that a caller built today keeps loading the library of the
# same major version; on Windows the DLL's name stays as callers load it, and a
# version resource carries the version instead.
set(QZEFB_VERSION_RC_TEMPLATE "${CMAKE_CURRENT_LIST_DIR}/QZEFbVersion.rc.in")

function(qzefb_library_version target description)
  set_target_properties(${target} PROPERTIES
    VERSION ${PROJECT_VERSION}
    SOVERSION ${PROJECT_VERSION_MAJOR})
  if(WIN32)
    set(QZEFB_RC_DESCRIPTION "${description}")
    set(QZEFB_RC_FILE_NAME "${CMAKE_SHARED_LIBRARY_PREFIX}${target}${CMAKE_SHARED_LIBRARY_SUFFIX}")
    set(rc "${PROJECT_BINARY_DIR}/version/${target}.rc")
    configure_file("${QZEFB_VERSION_RC_TEMPLATE}" "${rc}" @ONLY)
    target_sources(${target} PRIVATE "${rc}")
  endif()
endfunction()
