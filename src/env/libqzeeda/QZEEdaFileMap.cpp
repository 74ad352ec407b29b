// SPDX-License-Identifier: MIT
// The file map: a read-only view of a whole file through the platform. A file
// that cannot be mapped is recorded as the environment's error, naming it.
#include <errno.h>
#include <stdio.h>
#include <string.h>

#include "LibQZCCommon.h"
#include "QZEEdaFileMap.h"

static const char kSourceFile[] = "src\\env\\libqzeeda\\QZEEdaFileMap";

CQZEEdaFileMap::CQZEEdaFileMap()
    : fileSize(0), mapMode(0), mapAddress(nullptr), addressDelta(0), mapCommitAddress(nullptr),
      m_view{nullptr, 0, nullptr} {}

CQZEEdaFileMap::~CQZEEdaFileMap() {
    if (m_view.address != nullptr) Close();
}

static unsigned int Fail(unsigned int line, const char *path, unsigned int error) {
    CString text;
    text.Format("MAP_FILE %s %s", path != nullptr ? path : "(null)", strerror((int)error));
    _QZCSetError((unsigned short)QZEEDA_MODULE_CODE, kSourceFile, line, QZEEDA_E_MAP_FILE, text);
    return QZEEDA_E_MAP_FILE;
}

// access and share: the file is only ever read, so every mode maps read-only.
// The size member is 32 bits wide: a larger file cannot be offered whole.
unsigned int CQZEEdaFileMap::Open(const char *path, unsigned int access, void **address,
                                  unsigned int) {
    if (path == nullptr || address == nullptr) return Fail(__LINE__, path, EINVAL);
    if (m_view.address != nullptr) Close();
    QZFileView view = {nullptr, 0, nullptr};
    unsigned int error = QZPlatformMapFile(path, &view);
    if (error != 0) return Fail(__LINE__, path, error);
    if (view.size > 0xFFFFFFFFu) {
        QZPlatformUnmapFile(&view);
        return Fail(__LINE__, path, EFBIG);
    }
    m_view = view;
    fileName = path;
    fileSize = (unsigned int)view.size;
    mapMode = access;
    mapAddress = (void *)view.address;
    addressDelta = 0;
    mapCommitAddress = mapAddress;
    *address = mapAddress;
    return 0;
}

unsigned int CQZEEdaFileMap::Close() {
    if (m_view.address == nullptr) return QZEEDA_E_NOT_OPEN;
    QZPlatformUnmapFile(&m_view);
    fileSize = 0;
    mapAddress = nullptr;
    addressDelta = 0;
    mapCommitAddress = nullptr;
    return 0;
}
