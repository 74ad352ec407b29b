// SPDX-License-Identifier: MIT
// DevelopDef: the caller's wired terminals, each resolved against the tables,
// classified by direction, host terminal and view, and handed to the handler
// of its kind. A terminal that fails is reported and left with zero outputs.
#include <string.h>

#include "DevelopDef.h"
#include "HfsScanner.h"
#include "Message.h"
#include "Observer.h"

// Turns each wired terminal of set->fbusData into an access method. DevelopTerminals normalizes
// the tag and parameter name, ResolveTerminal looks up the table rows, ClassifyTerminal picks a
// kind from direction, host terminal and view, and AssignTerminalAccess calls that kind's handler.
// set->step carries the rows found to the observer. A failed lookup or handler costs only its own
// terminal, but QZEFB_E_INV_ARG ends the whole run.
static const char kSourceFile[] = QZE_SRC_DEVELOPDEF;

// How each direction chooses its kind: a host terminal whose Access names the
// direction's own VCR side, else a view of type 1 or 3, of type 2 or 4, or
// none.
static const struct {
    int32_t direction;
    const char *hostAccess;
    uint8_t hostKind;        // host terminal without a pair terminal
    // Equal to hostKind in the input row, so a pair terminal makes a difference for outputs only.
    uint8_t hostPairKind;    // host terminal with one
    uint8_t noViewKind;
    uint8_t view13Kind;
    uint8_t view24Kind;
} kTerminalKinds[] = {
    {QZE_FB_DIRECTION_INPUT, "SUB", TERMINAL_KIND_SUBSCRIBED_INPUT,
     TERMINAL_KIND_SUBSCRIBED_INPUT, TERMINAL_KIND_READ_INPUT, TERMINAL_KIND_VIEW_INPUT_1_3,
     TERMINAL_KIND_VIEW_INPUT_2_4},
    {QZE_FB_DIRECTION_OUTPUT, "PUB", TERMINAL_KIND_PUBLISHED_OUTPUT,
     TERMINAL_KIND_PUBLISHED_OUTPUT_READBACK, TERMINAL_KIND_WRITTEN_OUTPUT,
     TERMINAL_KIND_VIEW_OUTPUT_1_3, TERMINAL_KIND_VIEW_OUTPUT_2_4},
};

// A matching host terminal wins over a view. One whose Access names the other side is passed over,
// and the view decides: an input with a "PUB" host terminal and a view of type 3 gets
// TERMINAL_KIND_VIEW_INPUT_1_3. Any view type except 1 and 3 takes view24Kind. A direction without
// a row is an error and leaves kind unwritten.
unsigned int ClassifyTerminal(int32_t direction, const HfsTerminal *hostTerminal,
                              const HfsView *view, uint8_t *kind) {
    if (kind == nullptr) {
        ReportError(QZE_HERE, QZE_ERR(INV_ARG));
        return QZEFB_E_INV_ARG;
    }
    for (const auto &rule : kTerminalKinds) {
        if (rule.direction != direction) continue;
        if (hostTerminal != nullptr && strcmp(hostTerminal->Access, rule.hostAccess) == 0) {
            *kind = hostTerminal->PairTerminalNumber == 0 ? rule.hostKind : rule.hostPairKind;
        } else if (view == nullptr) {
            *kind = rule.noViewKind;
        } else if (view->ViewType == 1 || view->ViewType == 3) {
            *kind = rule.view13Kind;
        } else {
            *kind = rule.view24Kind;
        }
        return QZEFB_OK;
    }
    ReportError(QZE_HERE, QZE_ERR(INV_ARG));
    return QZEFB_E_INV_ARG;
}

// Each kind's handler, with the access method it writes.
static const struct {
    // Rows are found by position, kind 1 first, so their order must follow the TERMINAL_KIND
    // values. Kinds 2 and 3 share a handler, as do 7 and 8; the access method is what tells them
    // apart.
    TerminalHandler handler;
    int32_t accessMethod;
} kKindHandlers[] = {
    /* 1 */ {AssignSubscribedInput, ACCESS_METHOD_SUBSCRIBED},
    /* 2 */ {AssignViewInput, ACCESS_METHOD_READ_ON_DEMAND},
    /* 3 */ {AssignViewInput, ACCESS_METHOD_READ_VIEW_2_4},
    /* 4 */ {AssignReadInput, ACCESS_METHOD_READ_ON_DEMAND},
    /* 5 */ {AssignPublishedOutputWithReadback, ACCESS_METHOD_PUBLISHED_READBACK},
    /* 6 */ {AssignPublishedOutput, ACCESS_METHOD_PUBLISHED},
    /* 7 */ {AssignViewOutput, ACCESS_METHOD_WRITTEN_ON_DEMAND},
    /* 8 */ {AssignViewOutput, ACCESS_METHOD_WRITTEN_VIEW_2_4},
    /* 9 */ {AssignWrittenOutput, ACCESS_METHOD_WRITTEN_ON_DEMAND},
};

// hostTerminal and view may be null and are passed on as they are. A handler's failure other than
// QZEFB_E_INV_ARG is replaced by the result of clearing the terminal's outputs, so once that
// succeeds the caller sees QZEFB_OK and goes on with the next terminal.
unsigned int AssignTerminalAccess(HostFileSet *set, uint8_t terminalNumber, uint8_t kind,
                                  HfsBlock *block, HfsBlockParam *param,
                                  HfsTerminal *hostTerminal, HfsView *view) {
    if (set == nullptr || block == nullptr || param == nullptr || kind < 1 ||
        kind > sizeof kKindHandlers / sizeof kKindHandlers[0]) {
        ReportError(QZE_HERE, QZE_ERR(INV_ARG));
        return QZEFB_E_INV_ARG;
    }
    // Kinds count from 1 and the table from 0: kind 5 reads row 4, the published output with
    // readback. The range check above keeps kind 0 from wrapping.
    const auto &entry = kKindHandlers[kind - 1];
    unsigned int code =
        entry.handler(set, terminalNumber, block, param, hostTerminal, view, entry.accessMethod);
    if (code == QZEFB_OK || code == QZEFB_E_INV_ARG) return code;
    // The handler reported its error; nothing it wrote may stay.
    return ClearTerminalOutputs(set->fbusData, terminalNumber);
}

// The outputs are set to null before the first lookup, so after a failure the caller can tell from
// them how far it got. The block has to come first: the parameter is searched within it, and the
// view search needs its BlockType.
unsigned int ResolveTerminal(HostFileSet *set, const char *blockTag, const char *parameterName,
                             HfsBlock **block, HfsBlockParam **param, HfsTerminal **hostTerminal,
                             HfsView **view) {
    if (set == nullptr || blockTag == nullptr || parameterName == nullptr || block == nullptr ||
        param == nullptr || hostTerminal == nullptr || view == nullptr) {
        ReportError(QZE_HERE, QZE_ERR(INV_ARG));
        return QZEFB_E_INV_ARG;
    }
    *block = nullptr;
    *param = nullptr;
    *hostTerminal = nullptr;
    *view = nullptr;
    unsigned int code = FindBlock(set, blockTag, block);
    if (code != QZEFB_OK) return code;
    code = FindBlockParam(*block, parameterName, param);
    if (code != QZEFB_OK) return code;
    code = FindHostTerminal(set, blockTag, parameterName, hostTerminal);
    if (code != QZEFB_OK) return code;
    return FindView(set, blockTag, (*block)->BlockType, parameterName, view);
}

// The caller's fields hold up to their full length without a terminating zero.
static void ReadRecordText(const char *field, size_t size, char *text) {
    // text needs size + 1 characters: a field of 4 filled with "ABCD" stops the loop at i = 4, and
    // the zero goes to text[4].
    size_t i = 0;
    for (; i < size && field[i] != '\0'; ++i) text[i] = field[i];
    text[i] = '\0';
}

unsigned int DevelopTerminals(HostFileSet *set) {
    if (set == nullptr || set->fbusData == nullptr) {
        ReportError(QZE_HERE, QZE_ERR(INV_ARG));
        return QZEFB_E_INV_ARG;
    }
    // Terminal numbers start at 1, hence the t - 1 in the array index.
    for (unsigned int t = 1; t <= QZE_FB_TERMINALS; ++t) {
        const QZEEdtIOMFbusTerminal *entry = &set->fbusData->terminals[t - 1];
        char rawTag[QZE_FB_TAG_LEN + 1];
        ReadRecordText(entry->BlockTag, sizeof entry->BlockTag, rawTag);
        if (rawTag[0] == '\0') continue;  // not wired
        char rawName[QZE_FB_PARAM_LEN + 1];
        ReadRecordText(entry->ParameterName, sizeof entry->ParameterName, rawName);

        // The tables hold tags upper-cased and names without separators.
        char tag[HFS_COPY_UPPER_MAX + 1];
        CopyUpper(rawTag, tag);
        char separatorFree[QZE_FB_PARAM_LEN + 1];
        RemoveSeparators(rawName, separatorFree);
        char name[HFS_COPY_UPPER_MAX + 1];
        CopyUpper(separatorFree, name);

        HfsBlock *block = nullptr;
        HfsBlockParam *param = nullptr;
        HfsTerminal *hostTerminal = nullptr;
        HfsView *view = nullptr;
        BeginDevelopStep(set, t);
        unsigned int code =
            ResolveTerminal(set, tag, name, &block, &param, &hostTerminal, &view);
        // Stored even after a failed lookup, so the observed step shows the rows that were found;
        // the rest are null.
        set->step.block = block;
        set->step.param = param;
        set->step.hostTerminal = hostTerminal;
        set->step.view = view;
        if (code == QZEFB_E_INV_ARG) return code;
        if (code != QZEFB_OK) {
            // A null block means the tag was not found. With a block in hand, the failure is put
            // down to the parameter. Both messages use the raw texts, so the caller sees its own
            // spelling.
            if (block == nullptr) {
                PutWarning(QZEFB_W_TERMINAL_NO_TAG, (unsigned char)t, rawTag);
                ReportError(QZE_HERE, QZE_ERR(NO_TAG), rawTag);
            } else {
                PutWarning(QZEFB_W_TERMINAL_NO_PARAM, (unsigned char)t, rawTag, rawName);
                ReportError(QZE_HERE, QZE_ERR(NO_PARAM), rawTag, rawName);
            }
            ObserveTerminalStep(set);
            continue;
        }
        uint8_t kind = 0;
        code = ClassifyTerminal(entry->direction, hostTerminal, view, &kind);
        if (code != QZEFB_OK) return code;
        code = AssignTerminalAccess(set, (uint8_t)t, kind, block, param, hostTerminal, view);
        // Observed before the code is tested, so a step that ends the run is observed too.
        ObserveTerminalStep(set);
        if (code != QZEFB_OK) return code;
    }
    return QZEFB_OK;
}
