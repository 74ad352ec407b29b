// SPDX-License-Identifier: MIT
// Finish: releases every table of the context. Only the pointers decide what
// is released; counts stay, so a second call releases nothing more.
#include "HostFileSet.h"
#include "Message.h"
#include "libqzecommon.h"

static const char kSourceFile[] = QZE_SRC_FINISH;

unsigned int Finish(HostFileSet *set) {
    if (set == nullptr) {
        ReportError(QZE_HERE, QZE_ERR(INV_ARG));
        return QZEFB_E_INV_ARG;
    }
    return ReleaseTables(set);
}

template <typename T>
static void Release(T **table) {
    if (*table != nullptr) {
        QZEEngFree(*table, QZE_HERE);
        *table = nullptr;
    }
}

unsigned int ReleaseTables(HostFileSet *set) {
    if (set == nullptr) {
        ReportError(QZE_HERE, QZE_ERR(INV_ARG));
        return QZEFB_E_INV_ARG;
    }
    Release(&set->devices);
    Release(&set->blocks);
    Release(&set->blockParams);
    Release(&set->terminals);
    Release(&set->vcrUsages);
    if (set->views != nullptr) {
        for (unsigned int i = 0; i < set->viewCount; ++i) Release(&set->views[i].params);
        Release(&set->views);
    }
    return QZEFB_OK;
}
