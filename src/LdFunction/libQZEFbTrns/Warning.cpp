// SPDX-License-Identifier: MIT
// Warning writers: "WRN:" directly followed by string resource id of the
// environment, formatted with the arguments. This library holds no string
// table; a missing resource gives "WRN:" alone. The call's observer, if any,
// is told of each warning right after the environment.
#include "Message.h"

#include "Observer.h"
#include "QZPlatform.h"
#include "libqzecommon.h"

// The arguments of one warning as passed: texts and numbers, each in order.
struct WarningArguments {
    unsigned int textCount;
    const char *texts[2];
    unsigned int numberCount;
    unsigned int numbers[2];
};

// The loaded text is the environment's own resource and serves as the format.
static void Put(unsigned int id, const CString &text, const WarningArguments &arguments) {
    CString line("WRN:");
    line += text;
    QZEEngPutMsgBuf(line);
    HfsReportFacts facts = {};
    facts.kind = QZEFB_REPORT_WARNING;
    facts.number = id;
    facts.name = QZEFbWarningName(id);
    facts.textCount = arguments.textCount;
    for (unsigned int i = 0; i < arguments.textCount; ++i) facts.texts[i] = arguments.texts[i];
    facts.numberCount = arguments.numberCount;
    for (unsigned int i = 0; i < arguments.numberCount; ++i) facts.numbers[i] = arguments.numbers[i];
    facts.message = line;
    ObserveReport(&facts);
}

static CString Load(unsigned int id) {
    CString format;
    format.LoadString(id);
    return format;
}

void PutWarning(unsigned int id) { Put(id, Load(id), {0, {}, 0, {}}); }

void PutWarning(unsigned int id, unsigned int number) {
    CString text;
    text.Format(Load(id), number);
    Put(id, text, {0, {}, 1, {number}});
}

void PutWarning(unsigned int id, const char *text1) {
    CString text;
    text.Format(Load(id), text1);
    Put(id, text, {1, {text1}, 0, {}});
}

void PutWarning(unsigned int id, unsigned char number, const char *text1) {
    CString text;
    text.Format(Load(id), (unsigned int)number, text1);
    Put(id, text, {1, {text1}, 1, {number}});
}

void PutWarning(unsigned int id, unsigned char number, const char *text1, const char *text2) {
    CString text;
    text.Format(Load(id), (unsigned int)number, text1, text2);
    Put(id, text, {2, {text1, text2}, 1, {number}});
}

void PutWarning(unsigned int id, unsigned char number1, unsigned char number2) {
    CString text;
    text.Format(Load(id), (unsigned int)number1, (unsigned int)number2);
    Put(id, text, {0, {}, 2, {number1, number2}});
}

void PutWarning(unsigned int id, const char *text1, unsigned char number1, unsigned char number2) {
    CString text;
    text.Format(Load(id), text1, (unsigned int)number1, (unsigned int)number2);
    Put(id, text, {1, {text1}, 2, {number1, number2}});
}
