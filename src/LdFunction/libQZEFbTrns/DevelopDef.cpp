// SPDX-License-Identifier: MIT
// DevelopDef: the host file tables into the caller's record. The driver and
// the table lookups that the development steps share. Lookups only read the
// tables and keep table order: the first match wins, except for views.
#include "DevelopDef.h"

#include <string.h>

#include "Message.h"

static const char kSourceFile[] = QZE_SRC_DEVELOPDEF;

namespace {

// The lookup keys for one development, released however it ends: the class
// library's exceptions pass through it to the entry.
class HeldLookupKeys {
public:
    explicit HeldLookupKeys(HostFileSet *set) : set_(set) { BuildLookupKeys(set_, &keys_); }
    ~HeldLookupKeys() { ReleaseLookupKeys(set_, &keys_); }
    HeldLookupKeys(const HeldLookupKeys &) = delete;
    HeldLookupKeys &operator=(const HeldLookupKeys &) = delete;

private:
    HostFileSet *set_;
    HfsLookupKeys keys_;
};

}  // namespace

unsigned int DevelopDef(HostFileSet *set) {
    if (set == nullptr) {
        ReportError(QZE_HERE, QZE_ERR(INV_ARG));
        return QZEFB_E_INV_ARG;
    }
    // Blocks and VCRs go into the slots that device development fills, and
    // terminal development looks devices and VCRs up in the record.
    unsigned int (*const steps[])(HostFileSet *) = {DevelopDevices, DevelopBlocks, DevelopVcrs,
                                                   DevelopTerminals};
    HeldLookupKeys keys(set);
    unsigned int code = QZEFB_OK;
    for (unsigned int (*step)(HostFileSet *) : steps) {
        BeginDevelopStep(set, 0);
        code = step(set);
        if (code != QZEFB_OK) break;
    }
    set->step.developing = false;
    return code;
}

void CopyRecordText(char *field, size_t size, const char *text) {
    size_t i = 0;
    for (; i < size && text[i] != '\0'; ++i) field[i] = text[i];
    for (; i < size; ++i) field[i] = '\0';
}

unsigned int FindBlock(HostFileSet *set, const char *blockTag, HfsBlock **block) {
    if (set == nullptr || blockTag == nullptr || block == nullptr) {
        ReportError(QZE_HERE, QZE_ERR(INV_ARG));
        return QZEFB_E_INV_ARG;
    }
    *block = nullptr;
    const HfsKeyFilter filter = KeyFilter(set, &HfsLookupKeys::blockTags, TextKey(blockTag, false));
    for (unsigned int i = 0; i < set->blockCount; ++i) {
        if (!filter.MayMatch(i)) continue;
        if (strcmp(set->blocks[i].BlockTag, blockTag) == 0) {
            *block = &set->blocks[i];
            return QZEFB_OK;
        }
    }
    return QZEFB_CODE_NO_TAG;
}

unsigned int FindBlockParam(const HfsBlock *block, const char *parameterName,
                            HfsBlockParam **param) {
    if (block == nullptr || parameterName == nullptr || param == nullptr) {
        ReportError(QZE_HERE, QZE_ERR(INV_ARG));
        return QZEFB_E_INV_ARG;
    }
    *param = nullptr;
    for (HfsBlockParam *p = block->firstParam; p != nullptr; p = p->nextParam) {
        if (strcmp(p->ParameterName, parameterName) == 0) {
            *param = p;
            return QZEFB_OK;
        }
    }
    return QZEFB_CODE_NO_TAG;
}

unsigned int FindHostTerminal(HostFileSet *set, const char *blockTag, const char *parameterName,
                              HfsTerminal **terminal) {
    if (set == nullptr || blockTag == nullptr || parameterName == nullptr ||
        terminal == nullptr) {
        ReportError(QZE_HERE, QZE_ERR(INV_ARG));
        return QZEFB_E_INV_ARG;
    }
    *terminal = nullptr;
    const HfsKeyFilter filter =
        KeyFilter(set, &HfsLookupKeys::terminalTags, TextKey(blockTag, false));
    for (unsigned int i = 0; i < set->terminalCount; ++i) {
        if (!filter.MayMatch(i)) continue;
        HfsTerminal *candidate = &set->terminals[i];
        if (strcmp(candidate->BlockTag, blockTag) == 0 &&
            strcmp(candidate->ParameterName, parameterName) == 0) {
            *terminal = candidate;
            break;
        }
    }
    return QZEFB_OK;  // no host terminal is a valid resolution
}

unsigned int FindPairTerminal(HostFileSet *set, uint8_t number, HfsTerminal **terminal) {
    if (set == nullptr || terminal == nullptr) {
        ReportError(QZE_HERE, QZE_ERR(INV_ARG));
        return QZEFB_E_INV_ARG;
    }
    *terminal = nullptr;
    for (unsigned int i = 0; i < set->terminalCount; ++i) {
        if (set->terminals[i].sectionNumber == number) {
            *terminal = &set->terminals[i];
            return QZEFB_OK;
        }
    }
    return QZEFB_CODE_NOT_FOUND;
}

// Equal ignoring the case of A to Z only, as _stricmp compares in the C locale.
static bool EqualIgnoringCase(const char *a, const char *b) {
    for (;; ++a, ++b) {
        unsigned char ca = (unsigned char)*a, cb = (unsigned char)*b;
        if (ca >= 'a' && ca <= 'z') ca = (unsigned char)(ca - 'a' + 'A');
        if (cb >= 'a' && cb <= 'z') cb = (unsigned char)(cb - 'a' + 'A');
        if (ca != cb) return false;
        if (ca == '\0') return true;
    }
}

bool ViewAppliesToBlock(const HfsView *view, const char *blockTag, const char *blockType) {
    if (view->BlockTag[0] == '\0') return strcmp(view->BlockType, blockType) == 0;
    return EqualIgnoringCase(view->BlockTag, blockTag);
}

bool ViewParamsList(const HfsViewParam *params, uint32_t count, const char *parameterName) {
    if (params == nullptr) return false;
    for (uint32_t i = 0; i < count; ++i) {
        if (strcmp(params[i].ParameterName, parameterName) == 0) return true;
    }
    return false;
}


unsigned int FindView(HostFileSet *set, const char *blockTag, const char *blockType,
                      const char *parameterName, HfsView **view) {
    if (set == nullptr || blockTag == nullptr || blockType == nullptr ||
        parameterName == nullptr || view == nullptr) {
        ReportError(QZE_HERE, QZE_ERR(INV_ARG));
        return QZEFB_E_INV_ARG;
    }
    *view = nullptr;
    // The lowest view type wins; within it the last qualifying record. One
    // pass keeps the last of each type; a view of a type above the best one
    // found so far is not looked at.
    HfsView *last[VIEW_TYPE_LAST + 1] = {};
    int32_t best = VIEW_TYPE_LAST + 1;
    // A view applies by its tag or, without one, by its type: either key.
    const HfsKeyFilter byTag = KeyFilter(set, &HfsLookupKeys::views, TaggedViewKey(blockTag));
    const HfsKeyFilter byType = KeyFilter(set, &HfsLookupKeys::views, TypedViewKey(blockType));
    for (unsigned int i = 0; i < set->viewCount; ++i) {
        if (!byTag.MayMatch(i) && !byType.MayMatch(i)) continue;
        HfsView *candidate = &set->views[i];
        const int32_t type = candidate->ViewType;
        if (type < VIEW_TYPE_FIRST || type > VIEW_TYPE_LAST || type > best) continue;
        if (ViewAppliesToBlock(candidate, blockTag, blockType) &&
            ViewParamsList(candidate->params, candidate->paramCount, parameterName)) {
            last[type] = candidate;
            best = type;
        }
    }
    if (best <= VIEW_TYPE_LAST) *view = last[best];
    return QZEFB_OK;
}

#define OBJECT_INDEX_MAX 65535u
#define VIEW_OFFSET_MAX  255u

unsigned int ComputeObjectIndex(const HfsBlock *block, const HfsBlockParam *param,
                                uint16_t *objectIndex) {
    if (block == nullptr || param == nullptr || objectIndex == nullptr) {
        ReportError(QZE_HERE, QZE_ERR(INV_ARG));
        return QZEFB_E_INV_ARG;
    }
    uint32_t sum = (uint32_t)block->BlockIndex + (uint32_t)param->ParameterIndex;
    if (sum > OBJECT_INDEX_MAX) return QZEFB_CODE_NOT_FOUND;
    *objectIndex = (uint16_t)sum;
    return QZEFB_OK;
}

unsigned int GetBlockViewIndex(const HfsBlock *block, uint32_t viewType, uint16_t *viewIndex) {
    if (block == nullptr || viewIndex == nullptr) {
        ReportError(QZE_HERE, QZE_ERR(INV_ARG));
        return QZEFB_E_INV_ARG;
    }
    const uint16_t indices[] = {block->View1Index, block->View2Index, block->View3Index,
                                block->View4Index};
    if (viewType < VIEW_TYPE_FIRST || viewType > VIEW_TYPE_LAST) {
        ReportError(QZE_HERE, QZE_ERR(INV_ARG));
        return QZEFB_E_INV_ARG;
    }
    *viewIndex = indices[viewType - VIEW_TYPE_FIRST];
    return QZEFB_OK;
}

unsigned int GetViewDataOffset(const HfsView *view, const HfsBlockParam *param, uint8_t *offset) {
    if (view == nullptr || param == nullptr || offset == nullptr) {
        ReportError(QZE_HERE, QZE_ERR(INV_ARG));
        return QZEFB_E_INV_ARG;
    }
    // The values lie in list order; the offset is the size of those before.
    uint32_t sum = 0;
    if (view->params != nullptr) {
        for (uint32_t i = 0; i < view->paramCount; ++i) {
            if (strcmp(view->params[i].ParameterName, param->ParameterName) == 0) break;
            sum += view->params[i].DataSize;
            if (sum > VIEW_OFFSET_MAX) return QZEFB_CODE_NOT_FOUND;
        }
    }
    *offset = (uint8_t)sum;
    return QZEFB_OK;
}

unsigned int FindDeviceNumber(HostFileSet *set, const char *pdTag, uint8_t *deviceNumber) {
    if (set == nullptr || pdTag == nullptr || deviceNumber == nullptr) {
        ReportError(QZE_HERE, QZE_ERR(INV_ARG));
        return QZEFB_E_INV_ARG;
    }
    *deviceNumber = 0;
    for (unsigned int i = 0; i < set->deviceCount; ++i) {
        if (strcmp(set->devices[i].PdTag, pdTag) == 0) {
            *deviceNumber = set->devices[i].deviceNumber;
            break;
        }
    }
    return *deviceNumber != 0 ? QZEFB_OK : QZEFB_CODE_NOT_FOUND;
}

unsigned int FindDevicePosition(HostFileSet *set, const char *pdTag, unsigned int *position) {
    if (set == nullptr || pdTag == nullptr || position == nullptr) {
        ReportError(QZE_HERE, QZE_ERR(INV_ARG));
        return QZEFB_E_INV_ARG;
    }
    for (unsigned int i = 0; i < set->deviceCount; ++i) {
        if (strcmp(set->devices[i].PdTag, pdTag) == 0) {
            *position = i;
            return QZEFB_OK;
        }
    }
    return QZEFB_CODE_NOT_FOUND;
}

// The slot of the block's device, or null for a device that the device table
// holds beyond the filled slots. Device development fills slot d from device
// record d, so the table position is the slot; the 8-bit deviceNumber would
// wrap past 255 records and name another device. A tag that no device record
// has is reported as NO_DEVICE.
static unsigned int FindDeviceSlot(HostFileSet *set, const char *pdTag,
                                   const QZEEdtIOMFbusDevice **slot) {
    *slot = nullptr;
    unsigned int position = 0;
    unsigned int code = FindDevicePosition(set, pdTag, &position);
    if (code == QZEFB_E_INV_ARG) return code;
    if (code != QZEFB_OK) {
        ReportError(QZE_HERE, QZE_ERR(NO_DEVICE), pdTag);
        return QZEFB_CODE_NOT_FOUND;
    }
    set->step.device = &set->devices[position];
    if (position < set->fbusData->deviceCount) *slot = &set->fbusData->devices[position];
    return QZEFB_OK;
}

unsigned int CheckDeviceVcr(HostFileSet *set, const char *pdTag, uint8_t vcrNumber) {
    if (set == nullptr || pdTag == nullptr || set->fbusData == nullptr) {
        ReportError(QZE_HERE, QZE_ERR(INV_ARG));
        return QZEFB_E_INV_ARG;
    }
    const QZEEdtIOMFbusDevice *slot = nullptr;
    unsigned int code = FindDeviceSlot(set, pdTag, &slot);
    if (code != QZEFB_OK) return code;
    if (slot == nullptr) return QZEFB_CODE_NOT_FOUND;
    for (unsigned int i = 0; i < slot->vcrCount; ++i) {
        if (slot->vcrs[i].vcrNumber == vcrNumber) {
            set->step.vcrFound = true;
            set->step.vcrNumber = vcrNumber;
            return QZEFB_OK;
        }
    }
    return QZEFB_CODE_NOT_FOUND;
}

unsigned int FindOnDemandVcr(HostFileSet *set, const char *pdTag, uint8_t *vcrNumber) {
    if (set == nullptr || pdTag == nullptr || vcrNumber == nullptr || set->fbusData == nullptr) {
        ReportError(QZE_HERE, QZE_ERR(INV_ARG));
        return QZEFB_E_INV_ARG;
    }
    const QZEEdtIOMFbusDevice *slot = nullptr;
    unsigned int code = FindDeviceSlot(set, pdTag, &slot);
    if (code != QZEFB_OK) return code;
    if (slot == nullptr) return QZEFB_CODE_NOT_FOUND;
    for (unsigned int i = 0; i < slot->vcrCount; ++i) {
        if (slot->vcrs[i].vcrKind == QZE_FB_VCR_ON_DEMAND) {
            *vcrNumber = slot->vcrs[i].vcrNumber;
            set->step.vcrFound = true;
            set->step.vcrNumber = *vcrNumber;
            return QZEFB_OK;
        }
    }
    return QZEFB_CODE_NOT_FOUND;
}
