// SPDX-License-Identifier: MIT
// The small members of the file map class that this library defines.
#include "libqzeeda.h"

const CString &CQZEEdaFileMap::GetFileName() const { return fileName; }
unsigned int CQZEEdaFileMap::GetFileSize() { return fileSize; }
void *CQZEEdaFileMap::GetMapAddress() { return mapAddress; }
void *CQZEEdaFileMap::GetMapCommitAddress() { return mapCommitAddress; }

void *CQZEEdaFileMap::ConvMapAddr(void *address) {
    if (address == nullptr) return nullptr;
    return (void *)((intptr_t)address + addressDelta);
}

// Without the null test a null file address becomes addressDelta itself.
void *CQZEEdaFileMap::ConvMapAddr2(void *address) {
    return (void *)((intptr_t)address + addressDelta);
}

void *CQZEEdaFileMap::ConvFileAddr(void *address) {
    if (address == nullptr) return nullptr;
    return (void *)((intptr_t)address - addressDelta);
}
