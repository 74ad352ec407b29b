# SPDX-License-Identifier: MIT
# Cross-build for 64-bit Windows with Debian's mingw-w64 (g++-mingw-w64-x86-64):
#   cmake -S . -B build-win -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake
# Every library becomes a DLL beside the executables in build-win/bin. The
# POSIX-threads flavour of the compiler is taken, since the libraries use
# std::mutex; its runtime DLLs are copied beside the programs, and tests run
# under Wine when it is installed.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(QZEFB_MINGW_PREFIX x86_64-w64-mingw32)
find_program(CMAKE_C_COMPILER NAMES ${QZEFB_MINGW_PREFIX}-gcc-posix ${QZEFB_MINGW_PREFIX}-gcc REQUIRED)
find_program(CMAKE_CXX_COMPILER NAMES ${QZEFB_MINGW_PREFIX}-g++-posix ${QZEFB_MINGW_PREFIX}-g++ REQUIRED)
find_program(CMAKE_RC_COMPILER NAMES ${QZEFB_MINGW_PREFIX}-windres)
find_program(QZEFB_MINGW_OBJDUMP NAMES ${QZEFB_MINGW_PREFIX}-objdump)

# Headers, libraries and packages come from the target's tree only; programs
# (Python, objdump) from the build machine.
set(CMAKE_FIND_ROOT_PATH /usr/${QZEFB_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# ctest runs every test executable through Wine, with its own prefix and quiet.
set(QZEFB_WINE_RUN "${CMAKE_CURRENT_LIST_DIR}/../tests/windows/wine-run.sh")
get_filename_component(QZEFB_WINE_RUN "${QZEFB_WINE_RUN}" ABSOLUTE)
find_program(QZEFB_WINE NAMES wine wine64)
if(QZEFB_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR "${QZEFB_WINE_RUN}")
endif()

# After project(QZEFbTrns): the compiler's runtime DLLs beside the programs.
if(NOT CMAKE_IN_TRY_COMPILE)
  set(CMAKE_PROJECT_QZEFbTrns_INCLUDE "${CMAKE_CURRENT_LIST_DIR}/mingw-w64-runtime.cmake")
endif()
