/* SPDX-License-Identifier: MIT */
// The library's structs grow at their end and tell their size: a field is
// there when the size the library gave the struct reaches past it, so that
// the tool reads what an older library left out as absent, not as garbage.
#ifndef FBTRNS_STRUCTHAS_H
#define FBTRNS_STRUCTHAS_H

#include <stddef.h>

#include <type_traits>

#define FBTRNS_HAS(object, field)                                                            \
    (offsetof(std::remove_cv_t<std::remove_reference_t<decltype(object)>>, field) +         \
         sizeof((object).field) <=                                                           \
     (object).size)

#endif
