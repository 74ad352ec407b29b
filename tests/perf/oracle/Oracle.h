/* SPDX-License-Identifier: MIT */
// The oracle: the straightforward readers and lookups, as the library first
// had them.
#ifndef QZEFB_ORACLE_H
#define QZEFB_ORACLE_H

#include "HostFileSet.h"

// As GetHostFileSet: the folder check and the six readers, same tables, same
// reports in the same order.
unsigned int OracleGetHostFileSet(HostFileSet *set);
// As DevelopDef, each lookup comparing every text.
unsigned int OracleDevelopDef(HostFileSet *set);

#endif
