# SPDX-License-Identifier: MIT
# Installs the build into fresh prefixes, whole and by component, and checks
# what each component holds and how the shared libraries are versioned; then
# tries find_package against them, and configures, builds and runs a
# separately built caller against the whole install.
cmake_minimum_required(VERSION 3.20)
include("${CMAKE_CURRENT_LIST_DIR}/../support/InstallSteps.cmake")
file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}")
install_into("${WORK_DIR}/prefix")
install_into("${WORK_DIR}/Library" Library)
install_into("${WORK_DIR}/Environment" Environment)

set(failures "")
# What a component holds: prefix, file or folder, present or absent.
set(rows
  Library     include/QZEFbTrns/QZEFbReadHostFileSet.h              present
  Library     include/QZEFbTrns/QZEFbObserver.h                     present
  Library     ${LIBDIR}/pkgconfig/QZEFbTrns.pc                      present
  Library     ${LIBDIR}/cmake/QZEFbTrns/QZEFbTrnsConfigVersion.cmake present
  Library     include/QZEFbTrns/QZEFilePath.h                       present
  Library     include/QZEFbTrns/QZPlatform.h                        present
  Library     include/qzenv                                         absent
  Library     include/QZEFbTrns/QZEEnvObserve.h                     absent
  Library     ${LIBDIR}/cmake/QZEFbTrns/QZEFbTrnsEnvironmentTargets.cmake absent
  Library     bin/fbtrns                                            absent
  Environment include/qzenv/QZEEnvObserve.h                         present
  Environment include/qzenv/libqzeeda.h                             present
  Environment include/qzenv/QZPlatform.h                            absent
  Environment include/QZEFbTrns                                     absent
  Environment ${LIBDIR}/pkgconfig                                   absent
  prefix      bin/fbtrns                                            present)
# Each shared library in its component and folder (the stand-ins in one of
# their own, where no program takes them for the environment's), with the
# project's version in its file name and its SONAME: name, component, folder.
set(libraries
  QZEFbTrns Library ${LIBDIR}  qzeeda Environment ${LIBDIR}/qzenv
  QZCCommon Environment ${LIBDIR}/qzenv  qzecommon Environment ${LIBDIR}/qzenv
  qzplatform Environment ${LIBDIR}/qzenv)
string(REGEX MATCH "^[0-9]+" major "${VERSION}")
while(libraries)
  list(POP_FRONT libraries name component folder)
  set(other Library)
  if(component STREQUAL "Library")
    set(other Environment)
  endif()
  list(APPEND rows ${component} ${folder}/lib${name}.so.${VERSION} present
                   ${other} ${folder}/lib${name}.so.${major} absent)
  if(NOT folder STREQUAL LIBDIR)
    list(APPEND rows ${component} ${LIBDIR}/lib${name}.so.${major} absent)
  endif()
  set(dir "${WORK_DIR}/${component}/${folder}")
  foreach(link lib${name}.so lib${name}.so.${major})
    if(NOT IS_SYMLINK "${dir}/${link}")
      list(APPEND failures "${component}: ${link} is no link")
    endif()
  endforeach()
  file(REAL_PATH "${dir}/lib${name}.so" target)
  if(NOT target STREQUAL "${dir}/lib${name}.so.${VERSION}")
    list(APPEND failures "${component}: lib${name}.so leads to ${target}")
  endif()
  execute_process(COMMAND "${READELF}" -d "${dir}/lib${name}.so.${VERSION}" OUTPUT_VARIABLE dynamic)
  if(NOT dynamic MATCHES "\\(SONAME\\)[^\n]*\\[lib${name}\\.so\\.${major}\\]")
    list(APPEND failures "${component}: lib${name} has no SONAME lib${name}.so.${major}")
  endif()
endwhile()
while(rows)
  list(POP_FRONT rows prefix path expected)
  if(EXISTS "${WORK_DIR}/${prefix}/${path}")
    set(found present)
  else()
    set(found absent)
  endif()
  if(NOT found STREQUAL expected)
    list(APPEND failures "${prefix}: ${path} ${found}, expected ${expected}")
  endif()
endwhile()
file(STRINGS "${WORK_DIR}/prefix/${LIBDIR}/cmake/QZEFbTrns/QZEFbTrnsConfigVersion.cmake"
     package_version REGEX "set\\(PACKAGE_VERSION \"")
if(NOT package_version MATCHES "\"${VERSION}\"")
  list(APPEND failures "package version: ${package_version}, expected ${VERSION}")
endif()
# What find_package(QZEFbTrns VERSION COMPONENTS ...) finds: prefix, version
# asked for, components (- for none), configure succeeds. The library alone
# serves a real environment; a major version of its own is refused.
math(EXPR next_major "${major} + 1")
set(finds
  Library ${major}.0      -           yes
  Library ${major}.0      Environment no
  prefix  ${next_major}.0 -           no)
while(finds)
  list(POP_FRONT finds prefix version components expected)
  string(REPLACE "-" "" components "${components}")
  execute_process(COMMAND ${CMAKE_COMMAND} -S "${CALLER_DIR}" -B "${WORK_DIR}/find" -G "${GENERATOR}"
                          "-DCMAKE_PREFIX_PATH=${WORK_DIR}/${prefix}" "-DQZEFB_VERSION=${version}"
                          "-DQZEFB_COMPONENTS=${components}"
                  RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
  file(REMOVE_RECURSE "${WORK_DIR}/find")
  set(found no)
  if(result EQUAL 0)
    set(found yes)
  endif()
  if(NOT found STREQUAL expected)
    list(APPEND failures "find_package ${version} [${components}] in ${prefix}: ${found}\n${out}${err}")
  endif()
endwhile()
if(failures)
  list(JOIN failures "\n" failures)
  message(FATAL_ERROR "${failures}")
endif()

# The installed fbtrns finds the library and the stand-ins through its run path.
run("${WORK_DIR}/prefix/bin/fbtrns" path --list)

run(${CMAKE_COMMAND} -S "${CALLER_DIR}" -B "${WORK_DIR}/build" -G "${GENERATOR}"
    "-DCMAKE_PREFIX_PATH=${WORK_DIR}/prefix" "-DQZEFB_VERSION=${VERSION}"
    "-DQZEFB_COMPONENTS=Environment")
run(${CMAKE_COMMAND} --build "${WORK_DIR}/build")
file(MAKE_DIRECTORY "${WORK_DIR}/project")
run("${WORK_DIR}/build/caller" "${WORK_DIR}/project")
run("${WORK_DIR}/build/path_caller")
