// SPDX-License-Identifier: MIT
// DevelopDef: the keys of the table texts that development looks up. Every
// wired terminal looks its block, host terminal and view up, and every device
// its blocks and VCRs: compared key by key, the walks through the tables stay
// short whatever the tables hold.
#include <stdlib.h>
#include <string.h>

#include "DevelopDef.h"

#define TEXT_KEY_CHARS 16  // the characters of a text that make its key

uint32_t TextKey(const char *text, bool folded) {
    uint64_t words[2] = {0, 0};
    for (size_t i = 0; i < TEXT_KEY_CHARS && text[i] != '\0'; ++i) {
        unsigned char c = (unsigned char)text[i];
        if (folded && c >= 'a' && c <= 'z') c = (unsigned char)(c - 'a' + 'A');
        words[i / 8] |= (uint64_t)c << (8 * (i % 8));
    }
    const uint64_t mixed = words[0] * 0x9E3779B97F4A7C15ull ^ words[1] * 0xC2B2AE3D27D4EB4Full;
    return (uint32_t)(mixed >> 32);
}

// The low bit keeps the keys of tags and of types apart.
uint32_t TaggedViewKey(const char *blockTag) { return TextKey(blockTag, true) | 1u; }
uint32_t TypedViewKey(const char *blockType) { return TextKey(blockType, false) & ~1u; }

uint32_t ViewKey(const char *blockTag, const char *blockType) {
    return blockTag[0] != '\0' ? TaggedViewKey(blockTag) : TypedViewKey(blockType);
}

// The key of one text field of each of count records, or null.
static uint32_t *KeysOf(const void *records, unsigned int count, size_t recordSize,
                        size_t fieldOffset, bool folded) {
    if (records == nullptr || count == 0) return nullptr;
    uint32_t *keys = (uint32_t *)calloc(count, sizeof *keys);
    if (keys == nullptr) return nullptr;
    const char *field = (const char *)records + fieldOffset;
    for (unsigned int i = 0; i < count; ++i, field += recordSize) keys[i] = TextKey(field, folded);
    return keys;
}

#define KEYS_OF_(table, count, type, field) \
    KeysOf(set->table, set->count, sizeof(type), offsetof(type, field), false)

void BuildLookupKeys(HostFileSet *set, HfsLookupKeys *keys) {
    memset(keys, 0, sizeof *keys);
    keys->blockTags = KEYS_OF_(blocks, blockCount, HfsBlock, BlockTag);
    keys->blockPdTags = KEYS_OF_(blocks, blockCount, HfsBlock, PdTag);
    keys->terminalTags = KEYS_OF_(terminals, terminalCount, HfsTerminal, BlockTag);
    keys->vcrUsagePdTags = KEYS_OF_(vcrUsages, vcrUsageCount, HfsVcrUsage, PdTag);
    if (set->views != nullptr && set->viewCount != 0) {
        keys->views = (uint32_t *)calloc(set->viewCount, sizeof *keys->views);
        for (unsigned int i = 0; keys->views != nullptr && i < set->viewCount; ++i)
            keys->views[i] = ViewKey(set->views[i].BlockTag, set->views[i].BlockType);
    }
    set->lookupKeys = keys;
}

#undef KEYS_OF_

void ReleaseLookupKeys(HostFileSet *set, HfsLookupKeys *keys) {
    if (set->lookupKeys == keys) set->lookupKeys = nullptr;
    free(keys->blockTags);
    free(keys->blockPdTags);
    free(keys->terminalTags);
    free(keys->vcrUsagePdTags);
    free(keys->views);
    memset(keys, 0, sizeof *keys);
}
