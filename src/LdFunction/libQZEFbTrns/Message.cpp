// SPDX-License-Identifier: MIT
// Error reporters: the message is the error name followed by its details,
// separated by single blanks. The recorded error carries the caller's
// position, the error log entry the reporter's own. The call's observer, if
// any, is told of each error right after the environment.
#include "Message.h"

#include "LibQZCCommon.h"
#include "Observer.h"
#include "QZPlatform.h"

static const char kSourceFile[] = QZE_SRC_MESSAGE;

// The details of one error as passed: up to two texts and a number.
struct ErrorDetails {
    unsigned int textCount;
    const char *texts[2];
    bool hasNumber;
    unsigned char number;
};

static void Record(const char *file, unsigned int line, unsigned int code, const char *name,
                   const CString &text, const ErrorDetails &details) {
    _QZCSetError((unsigned short)QZEFB_MODULE_CODE, file, line, code, text);
    _QZCPutErrorLog(QZEFB_MODULE_NAME, QZE_HERE);
    HfsReportFacts facts = {};
    facts.kind = QZEFB_REPORT_ERROR;
    facts.number = code;
    facts.name = name;
    facts.textCount = details.textCount;
    for (unsigned int i = 0; i < details.textCount; ++i) facts.texts[i] = details.texts[i];
    facts.numberCount = details.hasNumber ? 1 : 0;
    facts.numbers[0] = details.number;
    facts.message = text;
    facts.sourceFile = file;
    facts.sourceLine = line;
    ObserveReport(&facts);
}

void ReportError(const char *file, unsigned int line, unsigned int code, const char *name) {
    CString text;
    text.Format("%s", name);
    Record(file, line, code, name, text, {0, {nullptr, nullptr}, false, 0});
}

void ReportError(const char *file, unsigned int line, unsigned int code, const char *name,
                 const char *detail1) {
    CString text;
    text.Format("%s %s", name, detail1);
    Record(file, line, code, name, text, {1, {detail1, nullptr}, false, 0});
}

void ReportError(const char *file, unsigned int line, unsigned int code, const char *name,
                 const char *detail1, const char *detail2) {
    CString text;
    text.Format("%s %s %s", name, detail1, detail2);
    Record(file, line, code, name, text, {2, {detail1, detail2}, false, 0});
}

void ReportError(const char *file, unsigned int line, unsigned int code, const char *name,
                 const char *detail1, const char *detail2, unsigned char number) {
    CString text;
    text.Format("%s %s %s %d", name, detail1, detail2, (int)number);
    Record(file, line, code, name, text, {2, {detail1, detail2}, true, number});
}
