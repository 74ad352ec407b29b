// Error reporters: the message is the error name followed by its details,
// separated by single blanks. The recorded error carries the caller's
// position, the error log entry the reporter's own.
#include "Message.h"

#include "LibQZCCommon.h"
#include "QZPlatform.h"

static const char kSourceFile[] = QZE_SRC_MESSAGE;

static void Record(const char *file, unsigned int line, unsigned int code, const CString &text) {
    _QZCSetError((unsigned short)QZEFB_MODULE_CODE, file, line, code, text);
    _QZCPutErrorLog(QZEFB_MODULE_NAME, QZE_HERE);
}

void ReportError(const char *file, unsigned int line, unsigned int code, const char *name) {
    CString text;
    text.Format("%s", name);
    Record(file, line, code, text);
}

void ReportError(const char *file, unsigned int line, unsigned int code, const char *name,
                 const char *detail1) {
    CString text;
    text.Format("%s %s", name, detail1);
    Record(file, line, code, text);
}

void ReportError(const char *file, unsigned int line, unsigned int code, const char *name,
                 const char *detail1, const char *detail2) {
    CString text;
    text.Format("%s %s %s", name, detail1, detail2);
    Record(file, line, code, text);
}

void ReportError(const char *file, unsigned int line, unsigned int code, const char *name,
                 const char *detail1, const char *detail2, unsigned char number) {
    CString text;
    text.Format("%s %s %s %d", name, detail1, detail2, (int)number);
    Record(file, line, code, text);
}
