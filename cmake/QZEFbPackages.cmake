# SPDX-License-Identifier: MIT
# cpack -G DEB: a Debian package per install component: the library with its
# headers, CMake package and pkg-config file by its SONAME (libqzefbtrns1), the
# stand-ins (qzefbtrns-env) and the tool (fbtrns). Each carries LICENSE as its
# copyright file and a changelog of this version.
set(CPACK_PACKAGE_NAME "libqzefbtrns")
set(CPACK_PACKAGE_VENDOR "The libQZEFbTrns developers")
set(CPACK_PACKAGE_CONTACT "libQZEFbTrns developers <developers@libqzefbtrns.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "fieldbus host file library of a process-control engineering environment")
set(CPACK_PACKAGE_HOMEPAGE_URL "https://libqzefbtrns.example/")
set(CPACK_RESOURCE_FILE_LICENSE "${PROJECT_SOURCE_DIR}/LICENSE")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_ENABLE_COMPONENT_DEPENDS ON)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The environment's libraries are found where the build made them: they are
# the real environment's or the stand-ins' (the Tool's package names them).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS "${CMAKE_LIBRARY_OUTPUT_DIRECTORY}")
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)

# Component, package name, section, summary, components it depends on (- for
# none, a comma between several).
set(QZEFB_PACKAGES
  Library     "libqzefbtrns${PROJECT_VERSION_MAJOR}" libs
              "fieldbus host file library: reads host file sets into I/O module records" -
  Environment "qzefbtrns-env" libs
              "stand-ins of the engineering environment's libraries for libQZEFbTrns" -
  Tool        "fbtrns" utils
              "command-line tool that reads, checks and draws fieldbus host file sets" "Library,Environment")
set(CPACK_COMPONENTS_ALL "")
while(QZEFB_PACKAGES)
  list(POP_FRONT QZEFB_PACKAGES component name section summary depends)
  string(TOUPPER "${component}" upper)
  list(APPEND CPACK_COMPONENTS_ALL ${component})
  set(CPACK_DEBIAN_${upper}_PACKAGE_NAME "${name}")
  set(CPACK_DEBIAN_${upper}_PACKAGE_SECTION "${section}")
  set(CPACK_COMPONENT_${upper}_DESCRIPTION "${summary}\n ${CPACK_PACKAGE_DESCRIPTION_SUMMARY}.")
  if(NOT depends STREQUAL "-")
    string(REPLACE "," ";" CPACK_COMPONENT_${upper}_DEPENDS "${depends}")
  endif()
  # Debian's copyright file and changelog, in the package's own doc folder.
  set(doc "${CMAKE_INSTALL_DATAROOTDIR}/doc/${name}")
  install(FILES "${PROJECT_BINARY_DIR}/copyright" DESTINATION "${doc}" COMPONENT ${component})
  install(FILES "${PROJECT_BINARY_DIR}/changelog.Debian.gz" DESTINATION "${doc}" COMPONENT ${component})
endwhile()
# A package of shared libraries declares them (shlibs), and the library's,
# in a folder that the loader's cache holds, has it renewed (a trigger).
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS ON)
file(WRITE "${PROJECT_BINARY_DIR}/debian/triggers" "activate-noawait ldconfig\n")
set(CPACK_DEBIAN_LIBRARY_PACKAGE_CONTROL_EXTRA "${PROJECT_BINARY_DIR}/debian/triggers")

# Debian's machine-readable copyright file, with LICENSE's text from its
# permission notice on, each line indented and a blank line as " .".
file(STRINGS "${PROJECT_SOURCE_DIR}/LICENSE" licence_lines)
set(licence "")
set(notice FALSE)
foreach(line IN LISTS licence_lines)
  if(line MATCHES "^Permission")
    set(notice TRUE)
  endif()
  if(notice AND line STREQUAL "")
    string(APPEND licence " .\n")
  elseif(notice)
    string(APPEND licence " ${line}\n")
  endif()
endforeach()
file(WRITE "${PROJECT_BINARY_DIR}/copyright"
  "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n"
  "Upstream-Name: libQZEFbTrns\n\n"
  "Files: *\nCopyright: 2026 ${CPACK_PACKAGE_VENDOR}\nLicense: Expat\n\n"
  "License: Expat\n${licence}")

# The Debian changelog of this version, compressed as Debian compresses it.
string(TIMESTAMP QZEFB_CHANGELOG_DATE "%a, %d %b %Y %H:%M:%S +0000" UTC)
file(WRITE "${PROJECT_BINARY_DIR}/changelog.Debian"
  "libqzefbtrns (${PROJECT_VERSION}-1) unstable; urgency=medium\n\n"
  "  * Version ${PROJECT_VERSION}: see NEWS.md.\n\n"
  " -- ${CPACK_PACKAGE_CONTACT}  ${QZEFB_CHANGELOG_DATE}\n")
find_program(QZEFB_GZIP gzip)
if(QZEFB_GZIP)
  add_custom_command(OUTPUT "${PROJECT_BINARY_DIR}/changelog.Debian.gz"
                     COMMAND "${QZEFB_GZIP}" -n -9 -k -f "${PROJECT_BINARY_DIR}/changelog.Debian"
                     DEPENDS "${PROJECT_BINARY_DIR}/changelog.Debian" VERBATIM)
  add_custom_target(qzefb_changelog ALL DEPENDS "${PROJECT_BINARY_DIR}/changelog.Debian.gz")
endif()
include(CPack)
