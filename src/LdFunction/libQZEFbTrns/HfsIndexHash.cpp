// SPDX-License-Identifier: MIT
// SipHash-1-3 (one compression round a word, three to finish) under the
// process's key.
#include "HfsIndexHash.h"

#include <string.h>

#include "QZPlatform.h"

namespace {

struct HashKey {
    uint64_t k0, k1;
};

HashKey DrawKey() {
    HashKey key;
    if (QZPlatformRandomBytes(&key, sizeof key) != 0) {
        // No random bytes: where the system placed this process's stack and
        // code, which it chooses anew at every start on most systems.
        key.k0 = (uint64_t)(uintptr_t)&key * 0x9E3779B97F4A7C15ull;
        key.k1 = (uint64_t)(uintptr_t)&DrawKey * 0xC2B2AE3D27D4EB4Full;
    }
    return key;
}

// Drawn at the first lookup of the process; every call after it uses the same.
const HashKey &ProcessKey() {
    static const HashKey key = DrawKey();
    return key;
}

inline uint64_t RotateLeft(uint64_t x, int bits) { return x << bits | x >> (64 - bits); }

struct SipState {
    uint64_t v0, v1, v2, v3;

    void Round() {
        v0 += v1; v1 = RotateLeft(v1, 13); v1 ^= v0; v0 = RotateLeft(v0, 32);
        v2 += v3; v3 = RotateLeft(v3, 16); v3 ^= v2;
        v0 += v3; v3 = RotateLeft(v3, 21); v3 ^= v0;
        v2 += v1; v1 = RotateLeft(v1, 17); v1 ^= v2; v2 = RotateLeft(v2, 32);
    }
    void Absorb(uint64_t word) {
        v3 ^= word;
        Round();
        v0 ^= word;
    }
};

// The eight bytes at p as a little-endian word, whatever the machine's order.
inline uint64_t LittleEndianWord(const unsigned char *p, size_t n) {
    uint64_t word = 0;
    for (size_t i = 0; i < n; ++i) word |= (uint64_t)p[i] << (8 * i);
    return word;
}

}  // namespace

uint64_t HfsIndexHash(const void *bytes, size_t length) {
    const HashKey &key = ProcessKey();
    SipState s = {key.k0 ^ 0x736F6D6570736575ull, key.k1 ^ 0x646F72616E646F6Dull,
                  key.k0 ^ 0x6C7967656E657261ull, key.k1 ^ 0x7465646279746573ull};
    const unsigned char *p = (const unsigned char *)bytes;
    const size_t kWord = 8;
    size_t left = length;
    for (; left >= kWord; left -= kWord, p += kWord) s.Absorb(LittleEndianWord(p, kWord));
    s.Absorb(LittleEndianWord(p, left) | (uint64_t)(length & 0xFF) << 56);
    s.v2 ^= 0xFF;
    s.Round();
    s.Round();
    s.Round();
    return s.v0 ^ s.v1 ^ s.v2 ^ s.v3;
}
