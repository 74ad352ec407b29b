// SPDX-License-Identifier: MIT
// DevelopDef: the handlers of the terminal kinds. Each writes how the I/O
// module reaches the terminal's parameter into the terminal's outputs, through
// a few checked steps shared by all. A failed step writes warning 7719 with
// its detail number, then its error; AssignTerminalAccess wipes the outputs.
#include <string.h>

#include "DevelopDef.h"
#include "Message.h"

// Works out, for one terminal, over which VCR and at which object index its value is read and
// written, and for a view also at which byte offset. Each Assign handler gets the output entry
// from TerminalOutputs, then runs the step functions in order and returns the first code that is
// not QZEFB_OK. Fields are stored as the steps succeed, so a handler that fails midway leaves its
// entry partly filled. The handlers share one parameter list; those that have no use for the host
// terminal or the view leave that parameter unnamed, and the others refuse a null one with
// INV_ARG.
static const char kSourceFile[] = QZE_SRC_DEVELOPDEF;

// The largest index the uint16_t outputs can hold; it has to follow their type if that changes.
#define VIEW_INDEX_MAX 65535

// The outputs of terminal t, or null when an argument every handler needs is
// missing or t names no terminal.
static QZEEdtIOMFbusTerminal *TerminalOutputs(HostFileSet *set, uint8_t terminalNumber,
                                              const HfsBlock *block, const HfsBlockParam *param) {
    // set is tested before fbusData is read through it. Terminal numbers start at 1, so 0 is
    // refused here and cannot become element -1. Nothing is reported from here: each handler
    // reports INV_ARG itself, together with its own null tests.
    if (set == nullptr || set->fbusData == nullptr || block == nullptr || param == nullptr ||
        terminalNumber < 1 || terminalNumber > QZE_FB_TERMINALS) {
        return nullptr;
    }
    // Terminal 1 is element 0, and terminal QZE_FB_TERMINALS is the last element.
    return &set->fbusData->terminals[terminalNumber - 1];
}

// The block's device has a VCR numbered vcrNumber.
static unsigned int CheckVcrStep(HostFileSet *set, const HfsBlock *block,
                                 const HfsBlockParam *param, uint8_t vcrNumber) {
    // QZEFB_OK and INV_ARG go up unchanged and without a message from this step; whatever else the
    // search returns becomes NO_VCR. The same pattern holds in the on-demand, object index and
    // view offset steps, each with its own error.
    unsigned int code = CheckDeviceVcr(set, block->PdTag, vcrNumber);
    if (code == QZEFB_OK || code == QZEFB_E_INV_ARG) return code;
    PutWarning(QZEFB_W_DETAIL, (unsigned int)QZEFB_D_TERM_NO_VCR);
    ReportError(QZE_HERE, QZE_ERR(NO_VCR), block->BlockTag, param->ParameterName, vcrNumber);
    return QZEFB_E_NO_VCR;
}

// The number of the block's device's on-demand VCR.
static unsigned int OnDemandVcrStep(HostFileSet *set, const HfsBlock *block,
                                    const HfsBlockParam *param, uint8_t *vcrNumber) {
    // The number is handed back through vcrNumber and not stored in the outputs, because output
    // handlers need it a second time for the write.
    unsigned int code = FindOnDemandVcr(set, block->PdTag, vcrNumber);
    if (code == QZEFB_OK || code == QZEFB_E_INV_ARG) return code;
    PutWarning(QZEFB_W_DETAIL, (unsigned int)QZEFB_D_TERM_NO_ON_DEMAND_VCR);
    ReportError(QZE_HERE, QZE_ERR(NO_ON_DEMAND_VCR), block->BlockTag, param->ParameterName);
    return QZEFB_E_NO_ON_DEMAND_VCR;
}

// Shared by the object index and the view index, so both give the same detail number and error. It
// returns the code so that a step can report and leave in one statement.
static unsigned int ReportIndexOver(const HfsBlock *block, const HfsBlockParam *param) {
    PutWarning(QZEFB_W_DETAIL, (unsigned int)QZEFB_D_TERM_INDEX_OVER);
    ReportError(QZE_HERE, QZE_ERR(INDEX_OVER), block->BlockTag, param->ParameterName);
    return QZEFB_E_INDEX_OVER;
}

// The object index of parameter p: the block's index plus p's.
static unsigned int ObjectIndexStep(const HfsBlock *block, const HfsBlockParam *p,
                                    uint16_t *objectIndex) {
    // p need not be the terminal's own parameter: the readback handler passes the pair's, and a
    // report then names that one.
    unsigned int code = ComputeObjectIndex(block, p, objectIndex);
    if (code == QZEFB_OK || code == QZEFB_E_INV_ARG) return code;
    return ReportIndexOver(block, p);
}

// The object index of the view: the block's index of the view's type plus the
// view's instance index. A sum outside 0 to 65535 would address another
// object, so it is an index over its limit.
static unsigned int ViewIndexStep(const HfsBlock *block, const HfsBlockParam *param,
                                  const HfsView *view, uint16_t *viewIndex) {
    uint16_t typeIndex = 0;
    // A failure here goes up with its own code; it is not turned into a terminal error as in the
    // other steps.
    unsigned int code = GetBlockViewIndex(block, (uint32_t)view->ViewType, &typeIndex);
    if (code != QZEFB_OK) return code;
    // Added in 32 bits so that an overflow stays visible: 65530 plus 10 gives 65540 and is
    // refused, whereas in 16 bits it would wrap to 4 and pass as a valid index.
    int32_t sum = (int32_t)typeIndex + (int32_t)view->viewTypeIndex;
    // The test comes before the store, so an index over the limit leaves viewIndex as it was.
    if (sum < 0 || sum > VIEW_INDEX_MAX) return ReportIndexOver(block, param);
    *viewIndex = (uint16_t)sum;
    return QZEFB_OK;
}

// Where the parameter's value lies in the view's data.
static unsigned int ViewOffsetStep(const HfsBlock *block, const HfsBlockParam *param,
                                   const HfsView *view, uint8_t *offset) {
    unsigned int code = GetViewDataOffset(view, param, offset);
    if (code == QZEFB_OK || code == QZEFB_E_INV_ARG) return code;
    PutWarning(QZEFB_W_DETAIL, (unsigned int)QZEFB_D_TERM_DATA_SIZE_OVER);
    ReportError(QZE_HERE, QZE_ERR(DATA_SIZE_OVER), block->BlockTag, param->ParameterName,
                (unsigned char)view->ViewType);
    return QZEFB_E_DATA_SIZE_OVER;
}

// Read on demand through the view: the view's object index and the offset of
// the value in it, over the on-demand VCR, whose number is also handed back.
static unsigned int ReadThroughView(HostFileSet *set, QZEEdtIOMFbusTerminal *out,
                                    const HfsBlock *block, const HfsBlockParam *param,
                                    const HfsView *view, int32_t accessMethod,
                                    uint8_t *onDemandVcr) {
    // Stored before the first step that can fail, so these two are set even when no on-demand VCR
    // is found.
    out->ViewType = view->ViewType;
    out->accessMethod = accessMethod;
    unsigned int code = OnDemandVcrStep(set, block, param, onDemandVcr);
    if (code != QZEFB_OK) return code;
    out->readAccess.vcrNumber = *onDemandVcr;
    code = ViewIndexStep(block, param, view, &out->readAccess.index);
    if (code != QZEFB_OK) return code;
    // Marks the index as the view's. A reader of the outputs needs this to tell it from a
    // parameter's own index, which the same field holds after ReadDirect.
    out->readAccess.indexKind = QZE_FB_INDEX_VIEW;
    return ViewOffsetStep(block, param, view, &out->readAccess.offset);
}

// Read on demand by the parameter's own object index, which is handed back.
static unsigned int ReadDirect(HostFileSet *set, QZEEdtIOMFbusTerminal *out,
                               const HfsBlock *block, const HfsBlockParam *param,
                               int32_t accessMethod, uint8_t *onDemandVcr,
                               uint16_t *objectIndex) {
    // No view takes part, so 0 replaces whatever view type the entry held.
    out->ViewType = 0;
    out->accessMethod = accessMethod;
    unsigned int code = OnDemandVcrStep(set, block, param, onDemandVcr);
    if (code != QZEFB_OK) return code;
    out->readAccess.vcrNumber = *onDemandVcr;
    // Computed into the caller's variable first and then copied, so AssignWrittenOutput can use
    // the same index for its write without computing it again.
    code = ObjectIndexStep(block, param, objectIndex);
    if (code != QZEFB_OK) return code;
    out->readAccess.index = *objectIndex;
    out->readAccess.indexKind = QZE_FB_INDEX_PARAMETER;
    return QZEFB_OK;
}

// Written over the host terminal's VCR to the host terminal's Index.
static unsigned int WriteToHostTerminal(HostFileSet *set, QZEEdtIOMFbusTerminal *out,
                                        const HfsBlock *block, const HfsBlockParam *param,
                                        const HfsTerminal *hostTerminal) {
    // The VCR must exist in the block's device before its number is stored; on failure writeAccess
    // is left untouched. The index is taken from the host terminal as it stands, with no
    // computation from block and parameter.
    unsigned int code = CheckVcrStep(set, block, param, hostTerminal->VcrNumber);
    if (code != QZEFB_OK) return code;
    out->writeAccess.vcrNumber = hostTerminal->VcrNumber;
    out->writeAccess.index = hostTerminal->Index;
    out->writeAccess.indexKind = QZE_FB_INDEX_PARAMETER;
    return QZEFB_OK;
}

// Fills only the read side. The VCR is the host terminal's own, not the on-demand one, but the
// index is computed from block and parameter; the host terminal's Index is not used.
unsigned int AssignSubscribedInput(HostFileSet *set, uint8_t terminalNumber, HfsBlock *block,
                                   HfsBlockParam *param, HfsTerminal *hostTerminal, HfsView *,
                                   int32_t accessMethod) {
    QZEEdtIOMFbusTerminal *out = TerminalOutputs(set, terminalNumber, block, param);
    if (out == nullptr || hostTerminal == nullptr) {
        ReportError(QZE_HERE, QZE_ERR(INV_ARG));
        return QZEFB_E_INV_ARG;
    }
    out->ViewType = 0;
    out->accessMethod = accessMethod;
    unsigned int code = CheckVcrStep(set, block, param, hostTerminal->VcrNumber);
    if (code != QZEFB_OK) return code;
    out->readAccess.vcrNumber = hostTerminal->VcrNumber;
    code = ObjectIndexStep(block, param, &out->readAccess.index);
    if (code != QZEFB_OK) return code;
    out->readAccess.indexKind = QZE_FB_INDEX_PARAMETER;
    return QZEFB_OK;
}

unsigned int AssignViewInput(HostFileSet *set, uint8_t terminalNumber, HfsBlock *block,
                             HfsBlockParam *param, HfsTerminal *, HfsView *view,
                             int32_t accessMethod) {
    QZEEdtIOMFbusTerminal *out = TerminalOutputs(set, terminalNumber, block, param);
    if (out == nullptr || view == nullptr) {
        ReportError(QZE_HERE, QZE_ERR(INV_ARG));
        return QZEFB_E_INV_ARG;
    }
    // ReadThroughView has to hand the number back for AssignViewOutput; an input writes nothing,
    // so it is dropped here.
    uint8_t onDemandVcr = 0;
    return ReadThroughView(set, out, block, param, view, accessMethod, &onDemandVcr);
}

unsigned int AssignReadInput(HostFileSet *set, uint8_t terminalNumber, HfsBlock *block,
                             HfsBlockParam *param, HfsTerminal *, HfsView *,
                             int32_t accessMethod) {
    QZEEdtIOMFbusTerminal *out = TerminalOutputs(set, terminalNumber, block, param);
    if (out == nullptr) {
        ReportError(QZE_HERE, QZE_ERR(INV_ARG));
        return QZEFB_E_INV_ARG;
    }
    // Both values are needed only by an output that also writes; here they are dropped, as
    // readAccess already holds them.
    uint8_t onDemandVcr = 0;
    uint16_t objectIndex = 0;
    return ReadDirect(set, out, block, param, accessMethod, &onDemandVcr, &objectIndex);
}

// Reading and writing take different routes: the read goes over the pair terminal's VCR to the
// pair parameter's object index, the write over this host terminal's VCR to its Index. The read
// side is filled first, so a failing write step leaves it filled.
unsigned int AssignPublishedOutputWithReadback(HostFileSet *set, uint8_t terminalNumber,
                                               HfsBlock *block, HfsBlockParam *param,
                                               HfsTerminal *hostTerminal, HfsView *,
                                               int32_t accessMethod) {
    QZEEdtIOMFbusTerminal *out = TerminalOutputs(set, terminalNumber, block, param);
    if (out == nullptr || hostTerminal == nullptr) {
        ReportError(QZE_HERE, QZE_ERR(INV_ARG));
        return QZEFB_E_INV_ARG;
    }
    // The value is read back through the pair terminal, whose parameter must
    // be one of this terminal's own block, whatever block the pair names.
    HfsTerminal *pair = nullptr;
    unsigned int code = FindPairTerminal(set, hostTerminal->PairTerminalNumber, &pair);
    if (code == QZEFB_E_INV_ARG) return code;
    // Stored before the code is tested, so a failed search also replaces the pair left in the step
    // by an earlier terminal.
    set->step.pairTerminal = pair;
    if (code != QZEFB_OK) {
        PutWarning(QZEFB_W_DETAIL, (unsigned int)QZEFB_D_TERM_NO_PAIR_TERMINAL);
        ReportError(QZE_HERE, QZE_ERR(NO_PAIR_TERMINAL), block->BlockTag, param->ParameterName,
                    hostTerminal->PairTerminalNumber);
        return QZEFB_E_NO_PAIR_TERMINAL;
    }
    // A name of exactly QZE_FB_PARAM_LEN characters still passes. strnlen stops at the end of the
    // field, so a name that fills it without a terminator is measured no further.
    if (strnlen(pair->ParameterName, sizeof pair->ParameterName) > QZE_FB_PARAM_LEN) {
        PutWarning(QZEFB_W_DETAIL, (unsigned int)QZEFB_D_TERM_PAIR_NAME_LONG);
        ReportError(QZE_HERE, QZE_ERR(INV_TAG), block->BlockTag, pair->ParameterName);
        return QZEFB_E_INV_TAG;
    }
    HfsBlockParam *pairParam = nullptr;
    code = FindBlockParam(block, pair->ParameterName, &pairParam);
    if (code == QZEFB_E_INV_ARG) return code;
    if (code != QZEFB_OK) {
        PutWarning(QZEFB_W_DETAIL, (unsigned int)QZEFB_D_TERM_PAIR_NO_PARAM);
        ReportError(QZE_HERE, QZE_ERR(NO_PARAM), block->BlockTag, pair->ParameterName);
        return QZEFB_E_NO_PARAM;
    }
    // Here the readback name is the pair's parameter; the other output handlers that set it use
    // the terminal's own.
    CopyRecordText(out->readbackParameter, sizeof out->readbackParameter, pair->ParameterName);
    out->ViewType = 0;
    out->accessMethod = accessMethod;
    // The number checked is the pair's, but a report names this terminal's parameter.
    code = CheckVcrStep(set, block, param, pair->VcrNumber);
    if (code != QZEFB_OK) return code;
    out->readAccess.vcrNumber = pair->VcrNumber;
    code = ObjectIndexStep(block, pairParam, &out->readAccess.index);
    if (code != QZEFB_OK) return code;
    out->readAccess.indexKind = QZE_FB_INDEX_PARAMETER;
    return WriteToHostTerminal(set, out, block, param, hostTerminal);
}

// Fills only the write side: readAccess and readbackParameter are not touched.
unsigned int AssignPublishedOutput(HostFileSet *set, uint8_t terminalNumber, HfsBlock *block,
                                   HfsBlockParam *param, HfsTerminal *hostTerminal, HfsView *,
                                   int32_t accessMethod) {
    QZEEdtIOMFbusTerminal *out = TerminalOutputs(set, terminalNumber, block, param);
    if (out == nullptr || hostTerminal == nullptr) {
        ReportError(QZE_HERE, QZE_ERR(INV_ARG));
        return QZEFB_E_INV_ARG;
    }
    out->ViewType = 0;
    out->accessMethod = accessMethod;
    return WriteToHostTerminal(set, out, block, param, hostTerminal);
}

// The view serves only the reading. The write goes over the same on-demand VCR but to the
// parameter's own object index, so the two sides differ in index and index kind.
unsigned int AssignViewOutput(HostFileSet *set, uint8_t terminalNumber, HfsBlock *block,
                              HfsBlockParam *param, HfsTerminal *, HfsView *view,
                              int32_t accessMethod) {
    QZEEdtIOMFbusTerminal *out = TerminalOutputs(set, terminalNumber, block, param);
    if (out == nullptr || view == nullptr) {
        ReportError(QZE_HERE, QZE_ERR(INV_ARG));
        return QZEFB_E_INV_ARG;
    }
    CopyRecordText(out->readbackParameter, sizeof out->readbackParameter, param->ParameterName);
    uint8_t onDemandVcr = 0;
    unsigned int code =
        ReadThroughView(set, out, block, param, view, accessMethod, &onDemandVcr);
    if (code != QZEFB_OK) return code;
    out->writeAccess.vcrNumber = onDemandVcr;
    // Computed anew, since readAccess.index holds the view's index here and would address the
    // view, not the parameter.
    code = ObjectIndexStep(block, param, &out->writeAccess.index);
    if (code != QZEFB_OK) return code;
    out->writeAccess.indexKind = QZE_FB_INDEX_PARAMETER;
    return QZEFB_OK;
}

// Reads and writes the same object over the same on-demand VCR, so one VCR search and one index
// computation serve both sides.
unsigned int AssignWrittenOutput(HostFileSet *set, uint8_t terminalNumber, HfsBlock *block,
                                 HfsBlockParam *param, HfsTerminal *, HfsView *,
                                 int32_t accessMethod) {
    QZEEdtIOMFbusTerminal *out = TerminalOutputs(set, terminalNumber, block, param);
    if (out == nullptr) {
        ReportError(QZE_HERE, QZE_ERR(INV_ARG));
        return QZEFB_E_INV_ARG;
    }
    CopyRecordText(out->readbackParameter, sizeof out->readbackParameter, param->ParameterName);
    uint8_t onDemandVcr = 0;
    uint16_t objectIndex = 0;
    unsigned int code =
        ReadDirect(set, out, block, param, accessMethod, &onDemandVcr, &objectIndex);
    // Both locals are filled only once ReadDirect has succeeded, so the write side must not be set
    // before this test.
    if (code != QZEFB_OK) return code;
    out->writeAccess.vcrNumber = onDemandVcr;
    out->writeAccess.index = objectIndex;
    out->writeAccess.indexKind = QZE_FB_INDEX_PARAMETER;
    return QZEFB_OK;
}
