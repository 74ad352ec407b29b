# SPDX-License-Identifier: MIT
# Warnings on and fatal for our own code, with g++ and clang++ alike.
function(qzefb_warnings target)
  if(MSVC)
    target_compile_options(${target} PRIVATE /W4 /WX)
  else()
    target_compile_options(${target} PRIVATE -Wall -Wextra -Werror)
  endif()
endfunction()

# The sources of the current folder, with the halves of the other system left
# out (*_posix.cpp, *_win32.cpp).
function(qzefb_folder_sources var)
  file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  if(WIN32)
    list(FILTER sources EXCLUDE REGEX "_posix\\.cpp$")
  else()
    list(FILTER sources EXCLUDE REGEX "_win32\\.cpp$")
  endif()
  set(${var} ${sources} PARENT_SCOPE)
endfunction()

# One library of ours: the sources of its folder, its header folder public,
# warnings on.
function(qzefb_library target build_macro)
  qzefb_folder_sources(sources)
  add_library(${target} SHARED ${sources})
  target_include_directories(${target} PUBLIC
    $<BUILD_INTERFACE:${CMAKE_CURRENT_SOURCE_DIR}>
    $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}/qzenv>
    $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}/QZEFbTrns>)
  target_compile_definitions(${target} PRIVATE ${build_macro})
  qzefb_warnings(${target})
endfunction()
