/* SPDX-License-Identifier: MIT */
/* QZ_ASAN is 1 where AddressSanitizer builds the code (gcc and clang name it
   differently): memory that a program would hand out again from its own
   store is then left to the sanitizer's allocator, so that a write past a
   block, or into one released, is still caught. */
#ifndef QZSANITIZER_H
#define QZSANITIZER_H

#if defined(__has_feature)
#  if __has_feature(address_sanitizer)
#    define QZ_ASAN 1
#  endif
#endif
#if defined(__SANITIZE_ADDRESS__) && !defined(QZ_ASAN)
#  define QZ_ASAN 1
#endif

#endif
