// GetHostFileSet: the folder check and the six host file readers.
#include "HostFileSet.h"
#include "Message.h"
#include "QZPlatform.h"

static const char kSourceFile[] = QZE_SRC_GETHOSTFILESET;

unsigned int GetHostFileSet(HostFileSet *set) {
    if (set == nullptr) {
        ReportError(QZE_HERE, QZE_ERR(INV_ARG));
        return QZEFB_E_INV_ARG;
    }
    DWORD attributes = GetFileAttributesA(set->folderPath);
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
        ReportError(QZE_HERE, QZE_ERR(NO_DIRECTORY));
        return QZEFB_E_NO_DIRECTORY;
    }
    unsigned int (*const readers[])(HostFileSet *) = {
        ReadDeviceFile, ReadBlkinfoFile, ReadBlkparamFile,
        ReadTerminalFile, ReadVcrusageFile, ReadViewFile,
    };
    for (auto reader : readers) {
        unsigned int code = reader(set);
        if (code != QZEFB_OK) return code;
    }
    return QZEFB_OK;
}

// The readers come with the host file reading work.
unsigned int ReadDeviceFile(HostFileSet *) { return QZEFB_OK; }
unsigned int ReadBlkinfoFile(HostFileSet *) { return QZEFB_OK; }
unsigned int ReadBlkparamFile(HostFileSet *) { return QZEFB_OK; }
unsigned int ReadTerminalFile(HostFileSet *) { return QZEFB_OK; }
unsigned int ReadVcrusageFile(HostFileSet *) { return QZEFB_OK; }
unsigned int ReadViewFile(HostFileSet *) { return QZEFB_OK; }
