/* SPDX-License-Identifier: MIT */
// Export macros of the classes that libqzeeda shares with libQZEFbTrns: each
// member carries the macro of the library that defines it.
#ifndef QZEEDAAPI_H
#define QZEEDAAPI_H

#include "QZPlatform.h"

#if defined(_WIN32)
#  if defined(QZEEDA_BUILD)
#    define QZEEDA_API __declspec(dllexport)
#  else
#    define QZEEDA_API __declspec(dllimport)
#  endif
#  if defined(QZEFBTRNS_BUILD)
#    define QZEEDA_FBTRNS_API __declspec(dllexport)
#  else
#    define QZEEDA_FBTRNS_API __declspec(dllimport)
#  endif
#else
#  define QZEEDA_API __attribute__((visibility("default")))
#  define QZEEDA_FBTRNS_API __attribute__((visibility("default")))
#endif

// On a class whose virtual table one library emits and another uses: makes
// its virtual table and type information visible outside the library (ELF).
// On Windows the members' own macros decide.
#if defined(_WIN32)
#  define QZEEDA_SPLIT_CLASS
#else
#  define QZEEDA_SPLIT_CLASS __attribute__((visibility("default")))
#endif

#endif
