// SPDX-License-Identifier: MIT
// Stand-in of the project path class: construction and the generic resolvers.
// Every resolver call is logged (QZEEdaTrace.h); a resolver that succeeds
// writes a deterministic path below the project top folder:
//   system files and folders   <top>\SYSTEM\<key>
//   template data files        <top>\TEMPLATE\<key>[\<name>]
//   files of a template set    <top>\TEMPLATE\<template>\<key>[\<number>][\<name>]
//   station files and folders  <top>\<station>\<key>[\<name>]
//   GetPath                    <top>[\<station>]\<key>[\<number>][\<name>]
// A null part is left out, and so is a number 0.
#include "QZEFilePath.h"
#include "QZEEdaTraceRecord.h"

#include <string.h>
#include <string>

namespace {

// One argument of a log entry: a text in double quotes, or null.
std::string Quoted(const char *text) {
    if (text == nullptr) return " null";
    return std::string(" \"") + text + "\"";
}

std::string Number(unsigned int number) { return " " + std::to_string(number); }

// The path parts joined with '\'; null and empty parts are skipped.
class PathBuilder {
public:
    explicit PathBuilder(const CString &top) : path_(top.GetString()) {}
    PathBuilder &Add(const char *part) {
        if (part == nullptr || *part == '\0') return *this;
        if (!path_.empty()) path_ += '\\';
        path_ += part;
        return *this;
    }
    PathBuilder &Add(unsigned int number) {
        return number == 0 ? *this : Add(std::to_string(number).c_str());
    }
    const char *Text() const { return path_.c_str(); }

private:
    std::string path_;
};

// Logs the call and returns the result set for the resolvers; with 0 the
// built path goes to *path.
unsigned int Finish(const CQZEFilePath *object, const std::string &call, const char *key,
                    CString *path, const PathBuilder &built) {
    QZEEdaTraceResolverCall(object, call, key, path);
    unsigned int result = QZEEdaTraceResolverResult();
    if (result == 0 && path != nullptr) *path = built.Text();
    return result;
}

const char kSystemFolder[] = "SYSTEM";
const char kTemplateFolder[] = "TEMPLATE";

}  // namespace

CQZEFilePath::CQZEFilePath() {}
CQZEFilePath::CQZEFilePath(const char *projectTopDir) : m_projectTopDir(projectTopDir) {}
CQZEFilePath::~CQZEFilePath() {}

unsigned int CQZEFilePath::GetSystemFilePath(const char *key, CString *path) {
    return Finish(this, "GetSystemFilePath" + Quoted(key), key, path,
                  PathBuilder(m_projectTopDir).Add(kSystemFolder).Add(key));
}

unsigned int CQZEFilePath::GetSystemFolderPath(const char *key, CString *path) {
    return Finish(this, "GetSystemFolderPath" + Quoted(key), key, path,
                  PathBuilder(m_projectTopDir).Add(kSystemFolder).Add(key));
}

unsigned int CQZEFilePath::GetTmplFilePath(const char *key, const char *name, CString *path) {
    return Finish(this, "GetTmplFilePath" + Quoted(key) + Quoted(name), key, path,
                  PathBuilder(m_projectTopDir).Add(kTemplateFolder).Add(key).Add(name));
}

unsigned int CQZEFilePath::GetUDFTmplFolderPath(const char *key, const char *templateName,
                                                CString *path) {
    return Finish(this, "GetUDFTmplFolderPath" + Quoted(key) + Quoted(templateName), key,
                  path,
                  PathBuilder(m_projectTopDir).Add(kTemplateFolder).Add(templateName).Add(key));
}

unsigned int CQZEFilePath::GetUDFTmplFilePath(const char *key, const char *name,
                                              const char *templateName, CString *path) {
    return Finish(this,
                  "GetUDFTmplFilePath" + Quoted(key) + Quoted(name) + Quoted(templateName), key,
                  path,
                  PathBuilder(m_projectTopDir).Add(kTemplateFolder).Add(templateName).Add(key)
                      .Add(name));
}

unsigned int CQZEFilePath::GetUDFTmplFilePath1(unsigned int number, const char *key,
                                               const char *name, const char *templateName,
                                               CString *path) {
    return Finish(this,
                  "GetUDFTmplFilePath1" + Number(number) + Quoted(key) + Quoted(name) +
                      Quoted(templateName),
                  key, path,
                  PathBuilder(m_projectTopDir).Add(kTemplateFolder).Add(templateName).Add(key)
                      .Add(number).Add(name));
}

unsigned int CQZEFilePath::GetFCSFilePath(const char *stationName, const char *key,
                                          CString *path) {
    return Finish(this, "GetFCSFilePath" + Quoted(stationName) + Quoted(key), key, path,
                  PathBuilder(m_projectTopDir).Add(stationName).Add(key));
}

unsigned int CQZEFilePath::GetFCSFilePath(const char *stationName, const char *name,
                                          const char *key, CString *path) {
    return Finish(this, "GetFCSFilePath" + Quoted(stationName) + Quoted(name) + Quoted(key),
                  key, path, PathBuilder(m_projectTopDir).Add(stationName).Add(key).Add(name));
}

unsigned int CQZEFilePath::GetHISFilePath(const char *stationName, const char *key,
                                          CString *path) {
    return Finish(this, "GetHISFilePath" + Quoted(stationName) + Quoted(key), key, path,
                  PathBuilder(m_projectTopDir).Add(stationName).Add(key));
}

unsigned int CQZEFilePath::GetSTNFolderPath(const char *stationName, const char *key,
                                            CString *path) {
    return Finish(this, "GetSTNFolderPath" + Quoted(stationName) + Quoted(key), key, path,
                  PathBuilder(m_projectTopDir).Add(stationName).Add(key));
}

unsigned int CQZEFilePath::GetSTNFilePath(const char *stationName, const char *key,
                                          const char *name, CString *path) {
    return Finish(this, "GetSTNFilePath" + Quoted(stationName) + Quoted(key) + Quoted(name),
                  key, path, PathBuilder(m_projectTopDir).Add(stationName).Add(key).Add(name));
}

unsigned int CQZEFilePath::GetPath(const char *stationName, unsigned int number,
                                   unsigned int number2, unsigned int number3, const char *key,
                                   const char *name, CString *path) {
    return Finish(this,
                  "GetPath" + Quoted(stationName) + Number(number) + Number(number2) +
                      Number(number3) + Quoted(key) + Quoted(name),
                  key, path,
                  PathBuilder(m_projectTopDir).Add(stationName).Add(key).Add(number)
                      .Add(number2).Add(number3).Add(name));
}

// A station is known by its name's last two digits ("FCS0117" is station 17),
// the way station names end in domain and station number.
unsigned int CQZEFilePath::GetStnNo(const char *stationName, unsigned char *stationNo) {
    QZEEdaTraceResolverCall(this, "GetStnNo" + Quoted(stationName), nullptr, nullptr);
    if (QZEEdaTraceStnNoFails() || stationName == nullptr || stationNo == nullptr) return 1;
    size_t length = strlen(stationName);
    if (length < 2) return 1;
    char tens = stationName[length - 2], ones = stationName[length - 1];
    if (tens < '0' || tens > '9' || ones < '0' || ones > '9') return 1;
    *stationNo = (unsigned char)((tens - '0') * 10 + (ones - '0'));
    return 0;
}
