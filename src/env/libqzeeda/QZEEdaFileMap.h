/* SPDX-License-Identifier: MIT */
// A mapped view of a file. Constructor, Open, Close and the destructor belong
// to libqzeeda; the accessors are defined in libQZEFbTrns.
#ifndef QZEEDAFILEMAP_H
#define QZEEDAFILEMAP_H

#include <stdint.h>
#include "QZEEdaApi.h"

// Access and share modes of Open; the host file readers pass 1 and 1.
#define QZEEDA_MAP_READ   1u
#define QZEEDA_SHARE_READ 1u

// The module code of libqzeeda in the errors it records, and the codes Open
// and Close return.
#define QZEEDA_MODULE_CODE   9300u
#define QZEEDA_E_MAP_FILE    0x24540001u  // the file cannot be mapped
#define QZEEDA_E_NOT_OPEN    0x24540002u  // Close without a mapped file

// The class's type information and virtual table are shared by every library
// that uses it (a checked build tests dynamic types), so on POSIX the class
// itself is visible; on Windows the members' export macros are enough.
#ifndef QZEEDA_CLASS_VISIBLE
#  if defined(_WIN32)
#    define QZEEDA_CLASS_VISIBLE
#  else
#    define QZEEDA_CLASS_VISIBLE __attribute__((visibility("default")))
#  endif
#endif

class QZEEDA_CLASS_VISIBLE CQZEEdaFileMap {
public:
    QZEEDA_API CQZEEdaFileMap();
    QZEEDA_API virtual ~CQZEEdaFileMap();  // unmaps when still open
    CQZEEdaFileMap(const CQZEEdaFileMap &) = delete;
    CQZEEdaFileMap &operator=(const CQZEEdaFileMap &) = delete;

    // Maps the file at path (Windows meaning, see QZPlatform.h) read-only and
    // sets *address to its first byte. 0 on success; otherwise the error is
    // recorded with _QZCSetError and a non-zero code returned, *address
    // unchanged. An empty file opens with size 0.
    QZEEDA_API unsigned int Open(const char *path, unsigned int access, void **address,
                                 unsigned int share);
    QZEEDA_API unsigned int Close();

    QZEEDA_FBTRNS_API const CString &GetFileName() const;
    QZEEDA_FBTRNS_API unsigned int GetFileSize();
    QZEEDA_FBTRNS_API void *GetMapAddress();
    QZEEDA_FBTRNS_API void *GetMapCommitAddress();
    // File address (recorded inside the file) to map address, and back.
    QZEEDA_FBTRNS_API void *ConvMapAddr(void *address);
    QZEEDA_FBTRNS_API void *ConvMapAddr2(void *address);  // no null test
    QZEEDA_FBTRNS_API void *ConvFileAddr(void *address);

    CString fileName;
    unsigned int fileSize;
    unsigned int mapMode;            // the access mode of Open
    void *mapAddress;
    intptr_t addressDelta;
    void *mapCommitAddress;

private:
    QZFileView m_view;
};

#endif
