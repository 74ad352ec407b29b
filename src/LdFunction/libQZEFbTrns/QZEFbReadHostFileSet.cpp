// SPDX-License-Identifier: MIT
// The entry: argument check, the work context, the stages in their fixed
// order, and the release of every table on every way out. The observed entry
// is the same call with an observer; the entry is it without one.
#include "QZEFbTrns/QZEFbReadHostFileSet.h"
#include "QZEFbTrns/QZEFbObserver.h"

#include <string.h>

#include "HostFileSet.h"
#include "Message.h"
#include "Observer.h"
#include "QZPlatform.h"

static const char kSourceFile[] = QZE_SRC_ENTRY;

namespace {

// Releases the tables if an exception (a failed string allocation of the class
// library) leaves a stage, so that nothing of the call outlives it. The
// exception itself goes on to the caller.
struct TableGuard {
    HostFileSet *set;
    ~TableGuard() {
        if (set != nullptr) ReleaseTables(set);
    }
};

}  // namespace

void MakeHostFolderPath(const char *folder, CString *folderPath) {
    // Only the last byte is tested: "C:\prj\\" keeps both backslashes, and a
    // trailing '/' still gets a backslash behind it.
    *folderPath = folder;
    if (folderPath->IsEmpty() || (*folderPath)[folderPath->GetLength() - 1] != '\\')
        *folderPath += '\\';
    *folderPath += "Hfs\\";
}

extern "C" unsigned int QZEFbReadHostFileSetObserved(const char *folder, unsigned int reserved,
                                                     QZEEdtIOMFbusData *fbusData,
                                                     const QZEFbObserver *observer) {
    HfsObservedCall observed(observer, folder);
    if (folder == nullptr || fbusData == nullptr) {
        ReportError(QZE_HERE, QZE_ERR(INV_ARG));
        return QZEFB_E_INV_ARG;
    }

    HostFileSet set;
    memset(&set, 0, sizeof set);

    CString folderPath;
    MakeHostFolderPath(folder, &folderPath);

    set.folderPath = folderPath;
    set.reserved = reserved;
    set.fbusData = fbusData;
    observed.Attach(&set);

    unsigned int code = Init(&set);
    if (code != QZEFB_OK) return code;

    TableGuard guard{&set};
    code = GetHostFileSet(&set);
    if (code != QZEFB_OK) {
        Finish(&set);
        return code;
    }
    code = DevelopDef(&set);
    observed.ShowTables();
    if (code != QZEFB_OK) {
        Finish(&set);
        return code;
    }
    return Finish(&set);
}

extern "C" unsigned int QZEFbReadHostFileSet(const char *folder, unsigned int reserved,
                                             QZEEdtIOMFbusData *fbusData) {
    return QZEFbReadHostFileSetObserved(folder, reserved, fbusData, nullptr);
}
