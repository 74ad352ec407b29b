// SPDX-License-Identifier: MIT
// The crafted host files. The hash functions here are the fixed ones that a
// reader's index might use; the files are built to defeat them.
#include "HfsCrafted.h"

#include <stdint.h>

#include <vector>

namespace {

const uint32_t kGoldenMultiplier = 2654435761u;
const unsigned int kSharedSlots = 64;  // the crafted keys' home slots: 0 to 63

// The smallest power of two from 16 on that holds 2 * count, as an index
// of count entries sizes its table.
uint32_t SlotsFor(unsigned int count) {
    uint32_t slots = 16;
    while (slots < 2u * count) slots *= 2;
    return slots;
}

// The inverse of an odd number modulo 2^32 (Newton's iteration).
uint32_t Inverse(uint32_t odd) {
    uint32_t inverse = odd;
    for (int i = 0; i < 5; ++i) inverse *= 2u - odd * inverse;
    return inverse;
}

uint32_t Fnv1a(const std::string &text) {
    uint32_t hash = 2166136261u;
    for (unsigned char c : text) hash = (hash ^ c) * 16777619u;
    return hash;
}

std::string Base36(uint32_t n) {
    std::string digits;
    do {
        digits.insert(digits.begin(), "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ"[n % 36]);
        n /= 36;
    } while (n != 0);
    return digits;
}

}  // namespace

std::string CraftedViewFile(unsigned int views, bool crafted) {
    // Products whose bits 7 and up, below the table's mask, are under 64: a
    // number is the product times the multiplier's inverse.
    const uint32_t mask = SlotsFor(views) - 1;
    const uint32_t inverse = Inverse(kGoldenMultiplier);
    unsigned int maskBits = 0;
    while ((1u << maskBits) <= mask) ++maskBits;
    std::string text;
    for (uint32_t k = 0; k < views; ++k) {
        uint32_t number = k + 1;
        if (crafted) {
            // k's low 7 bits below the shift, 6 bits for the slot, the rest
            // above the mask.
            const uint32_t product = (k & 0x7Fu) | ((k >> 7) % kSharedSlots) << 7 |
                                     (k >> 13) << (7 + maskBits);
            number = product * inverse;
        }
        const std::string n = std::to_string(number);
        text += "[View " + n + "]\r\nViewType=VIEW1\r\nBlockType=AI\r\n";
        text += "[View " + n + " Parameter 1]\r\nParameterName=PV\r\nDataSize=5\r\n";
    }
    return text;
}

void CraftedBlockFiles(unsigned int blocks, unsigned int paramsPerBlock, bool crafted,
                       std::string *blkinfo, std::string *blkparam) {
    const uint32_t mask = SlotsFor(blocks) - 1;
    std::vector<std::string> tags;
    uint32_t candidate = 0;
    blkinfo->clear();
    for (unsigned int i = 0; i < blocks; ++i) {
        std::string tag = "B" + std::to_string(i + 1);
        if (crafted) {
            do tag = "B" + Base36(candidate++);
            while ((Fnv1a(tag) & mask) >= kSharedSlots);
        }
        tags.push_back(tag);
        *blkinfo += "[Block " + std::to_string(i + 1) + "]\r\nBlockTag=" + tag +
                    "\r\nBlockType=AI\r\nBlockIndex=" + std::to_string(1 + i % 65535) +
                    "\r\nPdTag=FT-1\r\nView1Index=1\r\nView2Index=2\r\nView3Index=3\r\nView4Index=4\r\n";
    }
    blkparam->clear();
    unsigned int section = 0;
    for (unsigned int p = 1; p <= paramsPerBlock; ++p) {
        for (const std::string &tag : tags) {
            *blkparam += "[Parameter " + std::to_string(++section) + "]\r\nBlockTag=" + tag +
                         "\r\nParameterName=P" + std::to_string(p) + "\r\nParameterIndex=" +
                         std::to_string(p) + "\r\n";
        }
    }
}

std::string CraftedValueRunFile(size_t bytes, char fill) {
    std::string text = "[Device 1]\r\nNodeAddress=1\r\nDeviceClass=BASIC\r\nPdTag=FT-1";
    text.append(bytes > text.size() ? bytes - text.size() : 0, fill);
    text += "\r\n";
    return text;
}
