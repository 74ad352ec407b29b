// SPDX-License-Identifier: MIT
// Init: every output of the caller's record back to zero; inputs and reserved
// bytes stay as the caller left them.
#include <string.h>

#include "HostFileSet.h"
#include "Message.h"

static const char kSourceFile[] = QZE_SRC_INIT;

unsigned int Init(HostFileSet *set) {
    if (set == nullptr) {
        ReportError(QZE_HERE, QZE_ERR(INV_ARG));
        return QZEFB_E_INV_ARG;
    }
    for (unsigned int t = 1; t <= QZE_FB_TERMINALS; ++t) {
        unsigned int code = ClearTerminalOutputs(set->fbusData, (uint8_t)t);
        if (code != QZEFB_OK) return code;
    }
    return ClearDevices(set->fbusData);
}

unsigned int ClearTerminalOutputs(QZEEdtIOMFbusData *fbusData, uint8_t terminalNumber) {
    if (fbusData == nullptr || terminalNumber < 1 || terminalNumber > QZE_FB_TERMINALS) {
        ReportError(QZE_HERE, QZE_ERR(INV_ARG));
        return QZEFB_E_INV_ARG;
    }
    QZEEdtIOMFbusTerminal *terminal = &fbusData->terminals[terminalNumber - 1];
    memset(terminal->readbackParameter, 0, sizeof terminal->readbackParameter);
    terminal->ViewType = 0;
    terminal->accessMethod = 0;
    // The last two bytes of each descriptor are the caller's.
    QZEEdtIOMFbusAccess *accesses[] = {&terminal->readAccess, &terminal->writeAccess};
    for (QZEEdtIOMFbusAccess *access : accesses) {
        access->index = 0;
        access->indexKind = 0;
        access->offset = 0;
        access->vcrNumber = 0;
    }
    return QZEFB_OK;
}

unsigned int ClearDevices(QZEEdtIOMFbusData *fbusData) {
    if (fbusData == nullptr) {
        ReportError(QZE_HERE, QZE_ERR(INV_ARG));
        return QZEFB_E_INV_ARG;
    }
    fbusData->deviceCount = 0;
    memset(fbusData->devices, 0, sizeof fbusData->devices);
    return QZEFB_OK;
}
