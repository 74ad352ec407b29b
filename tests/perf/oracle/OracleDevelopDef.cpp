// SPDX-License-Identifier: MIT
// The oracle's development: DevelopDef's steps with lookups that compare
// every text, as they did before the lookup keys.
#include "DevelopDef.h"
#include "Oracle.h"

unsigned int OracleDevelopDef(HostFileSet *set) {
    unsigned int (*const steps[])(HostFileSet *) = {DevelopDevices, DevelopBlocks, DevelopVcrs,
                                                   DevelopTerminals};
    for (unsigned int (*step)(HostFileSet *) : steps) {
        unsigned int code = step(set);
        if (code != QZEFB_OK) return code;
    }
    return QZEFB_OK;
}
