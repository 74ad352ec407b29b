// DevelopDef: the host file tables into the caller's record.
#include "DevelopDef.h"

#include <string.h>

#include "Message.h"

static const char kSourceFile[] = QZE_SRC_DEVELOPDEF;

unsigned int DevelopDef(HostFileSet *set) {
    if (set == nullptr) {
        ReportError(QZE_HERE, QZE_ERR(INV_ARG));
        return QZEFB_E_INV_ARG;
    }
    return QZEFB_OK;  // the development steps come with their own work
}

unsigned int FindBlock(HostFileSet *set, const char *blockTag, HfsBlock **block) {
    if (set == nullptr || blockTag == nullptr || block == nullptr) {
        ReportError(QZE_HERE, QZE_ERR(INV_ARG));
        return QZEFB_E_INV_ARG;
    }
    *block = nullptr;
    for (unsigned int i = 0; i < set->blockCount; ++i) {
        if (strcmp(set->blocks[i].BlockTag, blockTag) == 0) {
            *block = &set->blocks[i];
            return QZEFB_OK;
        }
    }
    return QZEFB_CODE_NO_TAG;
}
