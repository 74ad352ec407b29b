# SPDX-License-Identifier: MIT
# Part of the mingw-w64 toolchain: the DLLs of the compiler's runtime
# (C++ library, unwinder, POSIX threads) are copied beside the executables,
# where Windows looks for a program's DLLs first.
set(qzefb_runtime_dir "${CMAKE_BINARY_DIR}/bin")
set(qzefb_runtime_dlls "")
foreach(dll libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
  execute_process(COMMAND "${CMAKE_CXX_COMPILER}" -print-file-name=${dll}
                  OUTPUT_VARIABLE found OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT IS_ABSOLUTE "${found}" OR NOT EXISTS "${found}")
    message(FATAL_ERROR "mingw-w64 runtime ${dll} not found (${CMAKE_CXX_COMPILER})")
  endif()
  file(COPY "${found}" DESTINATION "${qzefb_runtime_dir}")
  list(APPEND qzefb_runtime_dlls "${found}")
endforeach()
# An installed tree runs as well.
install(FILES ${qzefb_runtime_dlls} DESTINATION bin COMPONENT Library)
