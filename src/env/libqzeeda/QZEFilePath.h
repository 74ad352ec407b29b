/* SPDX-License-Identifier: MIT */
// The project path class. Construction, state and the generic resolvers belong
// to libqzeeda; the named getters, declared from one table, to libQZEFbTrns.
#ifndef QZEFILEPATH_H
#define QZEFILEPATH_H

#include "QZEEdaApi.h"
#include "QZEFbTrns/QZEFilePathTable.h"

class CQZEFilePath {
public:
    QZEEDA_API CQZEFilePath();
    QZEEDA_API explicit CQZEFilePath(const char *projectTopDir);
    QZEEDA_API ~CQZEFilePath();

    // The resolvers: each writes the path of a key into *path; 0 is success.
    // A null station, template or file name leaves its part out of the path.
    QZEEDA_API unsigned int GetSystemFilePath(const char *key, CString *path);
    QZEEDA_API unsigned int GetSystemFolderPath(const char *key, CString *path);
    QZEEDA_API unsigned int GetTmplFilePath(const char *key, const char *name, CString *path);
    QZEEDA_API unsigned int GetUDFTmplFolderPath(const char *key, const char *templateName,
                                                 CString *path);
    QZEEDA_API unsigned int GetUDFTmplFilePath(const char *key, const char *name,
                                               const char *templateName, CString *path);
    QZEEDA_API unsigned int GetUDFTmplFilePath1(unsigned int number, const char *key,
                                                const char *name, const char *templateName,
                                                CString *path);
    QZEEDA_API unsigned int GetFCSFilePath(const char *stationName, const char *key,
                                           CString *path);
    QZEEDA_API unsigned int GetFCSFilePath(const char *stationName, const char *name,
                                           const char *key, CString *path);
    QZEEDA_API unsigned int GetHISFilePath(const char *stationName, const char *key,
                                           CString *path);
    QZEEDA_API unsigned int GetSTNFolderPath(const char *stationName, const char *key,
                                             CString *path);
    QZEEDA_API unsigned int GetSTNFilePath(const char *stationName, const char *key,
                                           const char *name, CString *path);
    QZEEDA_API unsigned int GetPath(const char *stationName, unsigned int number,
                                    unsigned int number2, unsigned int number3,
                                    const char *key, const char *name, CString *path);

    // A copy of the project top folder string.
    QZEEDA_FBTRNS_API CString GetProjectTopDir();

    // The named getters of libQZEFbTrns.
#include "QZEFbTrns/QZEFilePathGetters.inc"

private:
    // Fills *stationNo with the station number of stationName and returns 0;
    // on failure returns non-zero and leaves *stationNo as it was.
    QZEEDA_API unsigned int GetStnNo(const char *stationName, unsigned char *stationNo);

    CString m_projectTopDir;
};

#endif
