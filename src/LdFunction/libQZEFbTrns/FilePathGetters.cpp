// SPDX-License-Identifier: MIT
// The named path getters of CQZEFilePath, defined form by form from the getter
// table: each hands its row's strings to one resolver and returns the
// resolver's result unchanged; path is only passed on.
#include "libqzeeda.h"
#include "QZEFbTrns/QZEFilePathKeys.h"

// Generates the public path getters of CQZEFilePath from lists of rows, with a few written by hand
// where no form fits. This macro builds the head of a getter: the return type, the class, the name
// and the parameter list QZEFB_<form>_PARAMS, which must declare the names that the form's body
// uses, such as path, name, number or stationName. Each form then has a defining macro, which the
// form's list macro applies row by row, pasting the row's key onto QZEFbKey_. The getters differ
// in which resolver they call and in which arguments they fix at null or 0.
#define QZEFB_GETTER(form, getter) unsigned int CQZEFilePath::getter QZEFB_##form##_PARAMS

// Project-wide files and folders, backups and locks.

#define QZEFB_DEFINE_SYSTEM_FILE(getter, key) \
    QZEFB_GETTER(SYSTEM_FILE, getter) { return GetSystemFilePath(QZEFbKey_##key, path); }
// Expands to one getter per row, so a new getter of an existing form needs a row and no new body.
// The REF form differs only in passing &path, as the resolver takes a pointer. In the two folder
// forms further down, a missing argument selects the folder: a null name in one, number 0 in the
// other, so 0 can't ask for a file there. The first of them passes the name itself where the other
// forms pass a key.
QZEFB_SYSTEM_FILE_GETTERS(QZEFB_DEFINE_SYSTEM_FILE)

#define QZEFB_DEFINE_SYSTEM_FILE_REF(getter, key) \
    QZEFB_GETTER(SYSTEM_FILE_REF, getter) { return GetSystemFilePath(QZEFbKey_##key, &path); }
QZEFB_SYSTEM_FILE_REF_GETTERS(QZEFB_DEFINE_SYSTEM_FILE_REF)

#define QZEFB_DEFINE_SYSTEM_NUMBERED(getter, key) \
    QZEFB_GETTER(SYSTEM_NUMBERED, getter) { \
        return GetPath(nullptr, number, 0, 0, QZEFbKey_##key, nullptr, path); \
    }
QZEFB_SYSTEM_NUMBERED_GETTERS(QZEFB_DEFINE_SYSTEM_NUMBERED)

#define QZEFB_DEFINE_SYSTEM_NAME_OR_FOLDER(getter, folderKey) \
    QZEFB_GETTER(SYSTEM_NAME_OR_FOLDER, getter) { \
        if (name != nullptr) return GetSystemFilePath(name, path); \
        return GetSystemFolderPath(QZEFbKey_##folderKey, path); \
    }
QZEFB_SYSTEM_NAME_OR_FOLDER_GETTERS(QZEFB_DEFINE_SYSTEM_NAME_OR_FOLDER)

#define QZEFB_DEFINE_SYSTEM_NUMBER_OR_FOLDER(getter, fileKey, folderKey) \
    QZEFB_GETTER(SYSTEM_NUMBER_OR_FOLDER, getter) { \
        if (number != 0) \
            return GetPath(nullptr, number, 0, 0, QZEFbKey_##fileKey, nullptr, path); \
        return GetPath(nullptr, 0, 0, 0, QZEFbKey_##folderKey, nullptr, path); \
    }
QZEFB_SYSTEM_NUMBER_OR_FOLDER_GETTERS(QZEFB_DEFINE_SYSTEM_NUMBER_OR_FOLDER)

unsigned int CQZEFilePath::GetSystemBatchRGPath(unsigned int number, const char *name,
                                                CString *path) {
    // The number is passed on in both cases, so it also matters when only the folder is wanted.
    // The test is for null alone: an empty name still takes the file key.
    if (name != nullptr) return GetPath(nullptr, number, 0, 0, QZEFbKey_SYBATRG, name, path);
    return GetPath(nullptr, number, 0, 0, QZEFbKey_SYFOLDERBATRG, nullptr, path);
}

// Works like the batch getter above, but has no number to give and passes 0 either way.
unsigned int CQZEFilePath::GetMUDIXIncPath(const char *name, CString *path) {
    if (name != nullptr) return GetPath(nullptr, 0, 0, 0, QZEFbKey_SYMUDIXINC, name, path);
    return GetPath(nullptr, 0, 0, 0, QZEFbKey_SYFOLDERMUDIXINC, nullptr, path);
}

// Returns the stored directory by value and no status code, so a caller that edits the result
// leaves the member as it was.
CString CQZEFilePath::GetProjectTopDir() { return m_projectTopDir; }

// Template data files and template sets.

#define QZEFB_DEFINE_TMPL_FILE(getter, key) \
    QZEFB_GETTER(TMPL_FILE, getter) { return GetTmplFilePath(QZEFbKey_##key, nullptr, path); }
// The plain template forms go through GetTmplFilePath; the UDF forms add templateName, which picks
// the template set. Mind the first argument in the forms that fall back to a folder:
// FILE_OR_FOLDER passes a key and then the name, while NAME_OR_FOLDER passes the name in the key's
// place and null behind it.
QZEFB_TMPL_FILE_GETTERS(QZEFB_DEFINE_TMPL_FILE)

#define QZEFB_DEFINE_TMPL_FILE_REF(getter, key) \
    QZEFB_GETTER(TMPL_FILE_REF, getter) { \
        return GetTmplFilePath(QZEFbKey_##key, nullptr, &path); \
    }
QZEFB_TMPL_FILE_REF_GETTERS(QZEFB_DEFINE_TMPL_FILE_REF)

#define QZEFB_DEFINE_TMPL_NAMED_FILE(getter, key) \
    QZEFB_GETTER(TMPL_NAMED_FILE, getter) { return GetTmplFilePath(QZEFbKey_##key, name, path); }
QZEFB_TMPL_NAMED_FILE_GETTERS(QZEFB_DEFINE_TMPL_NAMED_FILE)

#define QZEFB_DEFINE_UDF_TMPL_FOLDER(getter, key) \
    QZEFB_GETTER(UDF_TMPL_FOLDER, getter) { \
        return GetUDFTmplFolderPath(QZEFbKey_##key, templateName, path); \
    }
QZEFB_UDF_TMPL_FOLDER_GETTERS(QZEFB_DEFINE_UDF_TMPL_FOLDER)

#define QZEFB_DEFINE_UDF_TMPL_FILE(getter, key) \
    QZEFB_GETTER(UDF_TMPL_FILE, getter) { \
        return GetUDFTmplFilePath(QZEFbKey_##key, nullptr, templateName, path); \
    }
QZEFB_UDF_TMPL_FILE_GETTERS(QZEFB_DEFINE_UDF_TMPL_FILE)

#define QZEFB_DEFINE_UDF_TMPL_NAMED_FILE(getter, key) \
    QZEFB_GETTER(UDF_TMPL_NAMED_FILE, getter) { \
        return GetUDFTmplFilePath(QZEFbKey_##key, name, templateName, path); \
    }
QZEFB_UDF_TMPL_NAMED_FILE_GETTERS(QZEFB_DEFINE_UDF_TMPL_NAMED_FILE)

#define QZEFB_DEFINE_UDF_TMPL_FILE_OR_FOLDER(getter, fileKey, folderKey) \
    QZEFB_GETTER(UDF_TMPL_FILE_OR_FOLDER, getter) { \
        if (name != nullptr) \
            return GetUDFTmplFilePath(QZEFbKey_##fileKey, name, templateName, path); \
        return GetUDFTmplFolderPath(QZEFbKey_##folderKey, templateName, path); \
    }
QZEFB_UDF_TMPL_FILE_OR_FOLDER_GETTERS(QZEFB_DEFINE_UDF_TMPL_FILE_OR_FOLDER)

#define QZEFB_DEFINE_UDF_TMPL_NAME_OR_FOLDER(getter, folderKey) \
    QZEFB_GETTER(UDF_TMPL_NAME_OR_FOLDER, getter) { \
        if (name != nullptr) return GetUDFTmplFilePath(name, nullptr, templateName, path); \
        return GetUDFTmplFolderPath(QZEFbKey_##folderKey, templateName, path); \
    }
QZEFB_UDF_TMPL_NAME_OR_FOLDER_GETTERS(QZEFB_DEFINE_UDF_TMPL_NAME_OR_FOLDER)

#define QZEFB_DEFINE_UDF_TMPL_NUMBERED_FILE(getter, key) \
    QZEFB_GETTER(UDF_TMPL_NUMBERED_FILE, getter) { \
        return GetUDFTmplFilePath1(number, QZEFbKey_##key, nullptr, templateName, path); \
    }
QZEFB_UDF_TMPL_NUMBERED_FILE_GETTERS(QZEFB_DEFINE_UDF_TMPL_NUMBERED_FILE)

// Without a hatch name the default hatch folder of the system template set.
unsigned int CQZEFilePath::GetTmplENGHatchPath(const char *name, CString *path) {
    // A named hatch is looked up as a plain template file, without a template set.
    if (name != nullptr) return GetTmplFilePath(QZEFbKey_DATENGHATCH, name, path);
    // The set name is fixed here by a key constant passed as the template name, so the caller has
    // no say in which set supplies the default.
    return GetUDFTmplFolderPath(QZEFbKey_HATCHDEFAULT, QZEFbKey_QZSystem, path);
}

// FCS stations, station locks, HIS stations and station folders.

#define QZEFB_DEFINE_FCS_FILE(getter, key) \
    QZEFB_GETTER(FCS_FILE, getter) { return GetFCSFilePath(stationName, QZEFbKey_##key, path); }
// Argument order differs between the resolvers of this section: GetFCSFilePath takes the name
// before the key, while GetPath and GetSTNFilePath take the key first. Both are strings, so a swap
// would compile and yield a wrong path. The three-argument GetFCSFilePath has no name at all and
// also serves the folder case of FILE_OR_FOLDER.
QZEFB_FCS_FILE_GETTERS(QZEFB_DEFINE_FCS_FILE)

#define QZEFB_DEFINE_FCS_NAMED_FILE(getter, key) \
    QZEFB_GETTER(FCS_NAMED_FILE, getter) { \
        return GetFCSFilePath(stationName, name, QZEFbKey_##key, path); \
    }
QZEFB_FCS_NAMED_FILE_GETTERS(QZEFB_DEFINE_FCS_NAMED_FILE)

#define QZEFB_DEFINE_FCS_FILE_OR_FOLDER(getter, fileKey, folderKey) \
    QZEFB_GETTER(FCS_FILE_OR_FOLDER, getter) { \
        if (name != nullptr) return GetFCSFilePath(stationName, name, QZEFbKey_##fileKey, path); \
        return GetFCSFilePath(stationName, QZEFbKey_##folderKey, path); \
    }
QZEFB_FCS_FILE_OR_FOLDER_GETTERS(QZEFB_DEFINE_FCS_FILE_OR_FOLDER)

#define QZEFB_DEFINE_STATION_NAMED_FILE(getter, key) \
    QZEFB_GETTER(STATION_NAMED_FILE, getter) { \
        return GetPath(stationName, 0, 0, 0, QZEFbKey_##key, name, path); \
    }
QZEFB_STATION_NAMED_FILE_GETTERS(QZEFB_DEFINE_STATION_NAMED_FILE)

#define QZEFB_DEFINE_STATION_FILE(getter, key) \
    QZEFB_GETTER(STATION_FILE, getter) { \
        return GetPath(stationName, 0, 0, 0, QZEFbKey_##key, nullptr, path); \
    }
QZEFB_STATION_FILE_GETTERS(QZEFB_DEFINE_STATION_FILE)

#define QZEFB_DEFINE_STATION_NUMBERED_FILE(getter, key) \
    QZEFB_GETTER(STATION_NUMBERED_FILE, getter) { \
        return GetPath(stationName, number, 0, 0, QZEFbKey_##key, nullptr, path); \
    }
QZEFB_STATION_NUMBERED_FILE_GETTERS(QZEFB_DEFINE_STATION_NUMBERED_FILE)

// The station number starts at 0, so that a GetStnNo that fails without
// filling it still gives GetPath a defined number.
#define QZEFB_DEFINE_STATION_NO_FILE(getter, key) \
    QZEFB_GETTER(STATION_NO_FILE, getter) { \
        unsigned char stationNo = 0; \
        GetStnNo(stationName, &stationNo); \
        return GetPath(stationName, stationNo, 0, 0, QZEFbKey_##key, nullptr, path); \
    }
QZEFB_STATION_NO_FILE_GETTERS(QZEFB_DEFINE_STATION_NO_FILE)

// The matrix file named "Matrix<number>", the number read as a signed value.
unsigned int CQZEFilePath::GetFCSMatrixDefPath(const char *stationName, unsigned int number,
                                               CString *path) {
    CString matrixName;
    // The cast matches the signed conversion in the format: 3 gives "Matrix3", and 4294967295
    // gives "Matrix-1".
    matrixName.Format(QZEFbKey_Matrix_d, (int)number);
    // matrixName is a local and is destroyed on return, so it serves only for the length of this
    // call.
    return GetFCSFilePath(stationName, matrixName, QZEFbKey_FCMTX, path);
}

// Has no name or number variant: station and key alone settle the path.
#define QZEFB_DEFINE_HIS_FILE(getter, key) \
    QZEFB_GETTER(HIS_FILE, getter) { return GetHISFilePath(stationName, QZEFbKey_##key, path); }
// Of the station folder forms that follow, STN_FILE_OR_FOLDER uses one key for both the file and
// its folder, where FCS_FILE_OR_FOLDER needs two. A null name again selects the folder.
QZEFB_HIS_FILE_GETTERS(QZEFB_DEFINE_HIS_FILE)

#define QZEFB_DEFINE_STN_FOLDER(getter, key) \
    QZEFB_GETTER(STN_FOLDER, getter) { \
        return GetSTNFolderPath(stationName, QZEFbKey_##key, path); \
    }
QZEFB_STN_FOLDER_GETTERS(QZEFB_DEFINE_STN_FOLDER)

#define QZEFB_DEFINE_STN_FILE_OR_FOLDER(getter, key) \
    QZEFB_GETTER(STN_FILE_OR_FOLDER, getter) { \
        if (name != nullptr) return GetSTNFilePath(stationName, QZEFbKey_##key, name, path); \
        return GetSTNFolderPath(stationName, QZEFbKey_##key, path); \
    }
QZEFB_STN_FILE_OR_FOLDER_GETTERS(QZEFB_DEFINE_STN_FILE_OR_FOLDER)
