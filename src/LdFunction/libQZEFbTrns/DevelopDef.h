/* SPDX-License-Identifier: MIT */
// The development steps and the table lookups they share. Internal.
#ifndef QZEFB_DEVELOPDEF_H
#define QZEFB_DEVELOPDEF_H

#include <stddef.h>

#include "HostFileSet.h"

// Terminal kinds of ClassifyTerminal.
enum {
    TERMINAL_KIND_SUBSCRIBED_INPUT = 1,
    TERMINAL_KIND_VIEW_INPUT_1_3 = 2,
    TERMINAL_KIND_VIEW_INPUT_2_4 = 3,
    TERMINAL_KIND_READ_INPUT = 4,
    TERMINAL_KIND_PUBLISHED_OUTPUT_READBACK = 5,
    TERMINAL_KIND_PUBLISHED_OUTPUT = 6,
    TERMINAL_KIND_VIEW_OUTPUT_1_3 = 7,
    TERMINAL_KIND_VIEW_OUTPUT_2_4 = 8,
    TERMINAL_KIND_WRITTEN_OUTPUT = 9
};

// accessMethod values that the handlers write into a terminal entry.
enum {
    ACCESS_METHOD_SUBSCRIBED = 1,          // input over the host terminal's VCR
    ACCESS_METHOD_PUBLISHED = 2,           // output over the host terminal's VCR
    ACCESS_METHOD_PUBLISHED_READBACK = 3,  // as 2, read back through the pair terminal
    ACCESS_METHOD_READ_ON_DEMAND = 4,      // view of type 1 or 3, or direct
    ACCESS_METHOD_WRITTEN_ON_DEMAND = 5,   // view of type 1 or 3, or direct
    ACCESS_METHOD_READ_VIEW_2_4 = 6,
    ACCESS_METHOD_WRITTEN_VIEW_2_4 = 7
};

// A record text field: at most size characters of text, zero bytes behind a
// shorter text, no terminating zero behind a full one.
void CopyRecordText(char *field, size_t size, const char *text);

// Development's lookups compare a key of each table text before the text: a
// record whose key differs is passed over at one compare. Equal texts have
// equal keys, so a lookup finds with keys what it finds without them. An
// array is null when the table is empty or its memory could not be had.
struct HfsLookupKeys {
    uint32_t *blockTags;       // HfsBlock BlockTag
    uint32_t *blockPdTags;     // HfsBlock PdTag
    uint32_t *terminalTags;    // HfsTerminal BlockTag
    uint32_t *vcrUsagePdTags;  // HfsVcrUsage PdTag
    uint32_t *views;           // ViewKey of each view
};

// The key of a text, a to z upper-cased first when folded; its first 16
// characters make it.
uint32_t TextKey(const char *text, bool folded);
// The view types FindView takes.
#define VIEW_TYPE_FIRST 1
#define VIEW_TYPE_LAST  4
// A view names its block by tag, case-blind, or, without a tag, every block
// of its type: its key is the tagged key of its BlockTag or the typed key of
// its BlockType, which never equal each other.
uint32_t TaggedViewKey(const char *blockTag);
uint32_t TypedViewKey(const char *blockType);
uint32_t ViewKey(const char *blockTag, const char *blockType);
// One lookup's walk over a table: a record whose key is not the key looked
// for is passed over; without the table's keys every record may match.
struct HfsKeyFilter {
    const uint32_t *keys;
    uint32_t key;
    bool MayMatch(unsigned int i) const { return keys == nullptr || keys[i] == key; }
};

inline HfsKeyFilter KeyFilter(const HostFileSet *set, uint32_t *HfsLookupKeys::*table,
                              uint32_t key) {
    return {set->lookupKeys != nullptr ? set->lookupKeys->*table : nullptr, key};
}

// Keys for the set's tables, attached to it; ReleaseLookupKeys detaches and
// frees them.
void BuildLookupKeys(HostFileSet *set, HfsLookupKeys *keys);
void ReleaseLookupKeys(HostFileSet *set, HfsLookupKeys *keys);

// Lookups: 0 found; QZEFB_CODE_NO_TAG or QZEFB_CODE_NOT_FOUND without a report
// (but NO_DEVICE in CheckDeviceVcr, FindOnDemandVcr); INV_ARG reported.
unsigned int FindBlock(HostFileSet *set, const char *blockTag, HfsBlock **block);
unsigned int FindBlockParam(const HfsBlock *block, const char *parameterName,
                            HfsBlockParam **param);
unsigned int FindHostTerminal(HostFileSet *set, const char *blockTag, const char *parameterName,
                              HfsTerminal **terminal);
unsigned int FindPairTerminal(HostFileSet *set, uint8_t number, HfsTerminal **terminal);
unsigned int FindView(HostFileSet *set, const char *blockTag, const char *blockType,
                      const char *parameterName, HfsView **view);
// A view names its block by tag, or, without a tag, every block of its type;
// FindView takes it for a parameter its list holds.
bool ViewAppliesToBlock(const HfsView *view, const char *blockTag, const char *blockType);
bool ViewParamsList(const HfsViewParam *params, uint32_t count, const char *parameterName);
unsigned int ComputeObjectIndex(const HfsBlock *block, const HfsBlockParam *param,
                                uint16_t *objectIndex);
unsigned int GetBlockViewIndex(const HfsBlock *block, uint32_t viewType, uint16_t *viewIndex);
unsigned int GetViewDataOffset(const HfsView *view, const HfsBlockParam *param, uint8_t *offset);
unsigned int FindDeviceNumber(HostFileSet *set, const char *pdTag, uint8_t *deviceNumber);
// The position (from 0) of the first device with the tag: its slot, when
// device development gave it one. Unlike deviceNumber it does not wrap.
unsigned int FindDevicePosition(HostFileSet *set, const char *pdTag, unsigned int *position);
unsigned int CheckDeviceVcr(HostFileSet *set, const char *pdTag, uint8_t vcrNumber);
unsigned int FindOnDemandVcr(HostFileSet *set, const char *pdTag, uint8_t *vcrNumber);

// A development step begins for terminal (0 for none): no record got to yet.
inline void BeginDevelopStep(HostFileSet *set, unsigned int terminal) {
    set->step = HfsDevelopStep();
    set->step.developing = true;
    set->step.terminal = terminal;
}

// The steps of DevelopDef, in order.
unsigned int DevelopDevices(HostFileSet *set);
unsigned int DevelopBlocks(HostFileSet *set);
unsigned int DevelopVcrs(HostFileSet *set);
unsigned int ClassifyVcrUsage(const char *usage, uint8_t *kind);
unsigned int DevelopTerminals(HostFileSet *set);
unsigned int ResolveTerminal(HostFileSet *set, const char *blockTag, const char *parameterName,
                             HfsBlock **block, HfsBlockParam **param, HfsTerminal **hostTerminal,
                             HfsView **view);
unsigned int ClassifyTerminal(int32_t direction, const HfsTerminal *hostTerminal,
                              const HfsView *view, uint8_t *kind);
unsigned int AssignTerminalAccess(HostFileSet *set, uint8_t terminalNumber, uint8_t kind,
                                  HfsBlock *block, HfsBlockParam *param,
                                  HfsTerminal *hostTerminal, HfsView *view);

// The handlers of the nine terminal kinds (seven functions). The kind table of
// AssignTerminalAccess passes each the access method of its kind, which tells
// apart the kinds that share a handler.
typedef unsigned int (*TerminalHandler)(HostFileSet *set, uint8_t terminalNumber, HfsBlock *block,
                                        HfsBlockParam *param, HfsTerminal *hostTerminal,
                                        HfsView *view, int32_t accessMethod);
unsigned int AssignSubscribedInput(HostFileSet *, uint8_t, HfsBlock *, HfsBlockParam *,
                                   HfsTerminal *, HfsView *, int32_t accessMethod);
unsigned int AssignViewInput(HostFileSet *, uint8_t, HfsBlock *, HfsBlockParam *, HfsTerminal *,
                             HfsView *, int32_t accessMethod);
unsigned int AssignReadInput(HostFileSet *, uint8_t, HfsBlock *, HfsBlockParam *, HfsTerminal *,
                             HfsView *, int32_t accessMethod);
unsigned int AssignPublishedOutputWithReadback(HostFileSet *, uint8_t, HfsBlock *,
                                               HfsBlockParam *, HfsTerminal *, HfsView *,
                                               int32_t accessMethod);
unsigned int AssignPublishedOutput(HostFileSet *, uint8_t, HfsBlock *, HfsBlockParam *,
                                   HfsTerminal *, HfsView *, int32_t accessMethod);
unsigned int AssignViewOutput(HostFileSet *, uint8_t, HfsBlock *, HfsBlockParam *, HfsTerminal *,
                              HfsView *, int32_t accessMethod);
unsigned int AssignWrittenOutput(HostFileSet *, uint8_t, HfsBlock *, HfsBlockParam *,
                                 HfsTerminal *, HfsView *, int32_t accessMethod);

#endif
