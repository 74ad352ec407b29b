/* SPDX-License-Identifier: MIT */
/* Export and import of the library's interface. The library is a DLL on
 * Windows and a shared object elsewhere; only what carries QZEFBTRNS_API is
 * visible to callers, everything else stays inside the library. */
#ifndef QZEFBTRNS_EXPORT_H
#define QZEFBTRNS_EXPORT_H

#if defined(_WIN32)
#  if defined(QZEFBTRNS_BUILD)
#    define QZEFBTRNS_API __declspec(dllexport)
#  else
#    define QZEFBTRNS_API __declspec(dllimport)
#  endif
#else
#  define QZEFBTRNS_API __attribute__((visibility("default")))
#endif

#endif
