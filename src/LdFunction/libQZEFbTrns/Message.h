/* SPDX-License-Identifier: MIT */
// Error reporters and warning writers. A fault is reported once, where it is
// found: the site passes its source file text and line through QZE_HERE, and
// the error's code and name through QZE_ERR.
#ifndef QZEFB_MESSAGE_H
#define QZEFB_MESSAGE_H

#include "QZEFbTrns/QZEFbCodes.h"

// Source file texts, as the environment's error record and log show them.
#define QZE_SRC_ENTRY          "src\\LdFunction\\libQZEFbTrns\\QZEFbReadHostFileSet"
#define QZE_SRC_INIT           "src\\LdFunction\\libQZEFbTrns\\Init"
#define QZE_SRC_GETHOSTFILESET "src\\LdFunction\\libQZEFbTrns\\GetHostFileSet"
#define QZE_SRC_DEVELOPDEF     "src\\LdFunction\\libQZEFbTrns\\DevelopDef"
#define QZE_SRC_FINISH         "src\\LdFunction\\libQZEFbTrns\\Finish"
#define QZE_SRC_MESSAGE        "src\\LdFunction\\libQZEFbTrns\\Message"

// Each source file defines kSourceFile as one of the texts above.
#define QZE_HERE kSourceFile, (unsigned int)__LINE__
// The code and the name of an error of QZEFB_ERRORS.
#define QZE_ERR(name) (unsigned int)QZEFB_E_##name, #name

// Records the error (module 9313, the caller's position, the message "name
// detail1 detail2 number") and logs it with this file's own position.
void ReportError(const char *file, unsigned int line, unsigned int code, const char *name);
void ReportError(const char *file, unsigned int line, unsigned int code, const char *name,
                 const char *detail1);
void ReportError(const char *file, unsigned int line, unsigned int code, const char *name,
                 const char *detail1, const char *detail2);
void ReportError(const char *file, unsigned int line, unsigned int code, const char *name,
                 const char *detail1, const char *detail2, unsigned char number);

// Writes "WRN:" and string resource id, formatted with the arguments, to the
// message buffer. The overload without arguments uses the text unformatted.
void PutWarning(unsigned int id);
void PutWarning(unsigned int id, unsigned int number);
void PutWarning(unsigned int id, const char *text);
void PutWarning(unsigned int id, unsigned char number, const char *text);
void PutWarning(unsigned int id, unsigned char number, const char *text1, const char *text2);
void PutWarning(unsigned int id, unsigned char number1, unsigned char number2);
void PutWarning(unsigned int id, const char *text, unsigned char number1, unsigned char number2);

#endif
