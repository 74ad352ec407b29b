// Warning writers: "WRN:" directly followed by string resource id of the
// environment, formatted with the arguments. This library holds no string
// table; a missing resource gives "WRN:" alone.
#include "Message.h"

#include "QZPlatform.h"
#include "libqzecommon.h"

// The loaded text is the environment's own resource and serves as the format.
static void Put(const CString &text) {
    CString line("WRN:");
    line += text;
    QZEEngPutMsgBuf(line);
}

static CString Load(unsigned int id) {
    CString format;
    format.LoadString(id);
    return format;
}

void PutWarning(unsigned int id) { Put(Load(id)); }

void PutWarning(unsigned int id, unsigned int number) {
    CString text;
    text.Format(Load(id), number);
    Put(text);
}

void PutWarning(unsigned int id, const char *text1) {
    CString text;
    text.Format(Load(id), text1);
    Put(text);
}

void PutWarning(unsigned int id, unsigned char number, const char *text1) {
    CString text;
    text.Format(Load(id), (unsigned int)number, text1);
    Put(text);
}

void PutWarning(unsigned int id, unsigned char number, const char *text1, const char *text2) {
    CString text;
    text.Format(Load(id), (unsigned int)number, text1, text2);
    Put(text);
}

void PutWarning(unsigned int id, unsigned char number1, unsigned char number2) {
    CString text;
    text.Format(Load(id), (unsigned int)number1, (unsigned int)number2);
    Put(text);
}

void PutWarning(unsigned int id, const char *text1, unsigned char number1, unsigned char number2) {
    CString text;
    text.Format(Load(id), text1, (unsigned int)number1, (unsigned int)number2);
    Put(text);
}
