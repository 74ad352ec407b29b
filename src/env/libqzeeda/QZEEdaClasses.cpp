// SPDX-License-Identifier: MIT
// The members of the engineering data classes that live in libqzeeda: the
// stand-in gives them just enough to construct, destroy and dispatch.
#include "QZEEdaClasses.h"
#include "QZEEdaTraceRecord.h"

#include <string.h>

// Records start all zero: their members are plain numbers and texts.
CQZEEdaTbl::CQZEEdaTbl() { memset(static_cast<void *>(this), 0, sizeof *this); }
CQZEEdaRDBFile::CQZEEdaRDBFile() { memset(static_cast<void *>(this), 0, sizeof *this); }
CQZEEdaRDBFile::~CQZEEdaRDBFile() { QZEEdaTraceRDBFileDestroyed(); }
CQZEEdaRefCom::CQZEEdaRefCom() { memset(static_cast<void *>(this), 0, sizeof *this); }
CQZEEdaRefTag::CQZEEdaRefTag() { memset(static_cast<void *>(this), 0, sizeof *this); }
CQZEEdaRefHIS::CQZEEdaRefHIS() { memset(static_cast<void *>(this), 0, sizeof *this); }
CQZEEdaRefEng::CQZEEdaRefEng() { memset(static_cast<void *>(this), 0, sizeof *this); }
CQZEEdaRefFB::CQZEEdaRefFB() { memset(static_cast<void *>(this), 0, sizeof *this); }

CQZEEdaRefFCS::CQZEEdaRefFCS() : domainNo(0), stationNo(0), stationType(0), revision(0) {}

// The CSV file base.

CQZEEdaPjtCSVFileBase::CQZEEdaPjtCSVFileBase() : isOpen(false) {}
CQZEEdaPjtCSVFileBase::~CQZEEdaPjtCSVFileBase() {}

unsigned int CQZEEdaPjtCSVFileBase::Open(const char *name) {
    if (name == nullptr) return 1;
    fileName = name;
    text = GetHeadLine();
    text += "\r\n";
    isOpen = true;
    return 0;
}

void CQZEEdaPjtCSVFileBase::Close() { isOpen = false; }

unsigned int CQZEEdaPjtCSVFileBase::Write(CQZEEdaRefCom *record) {
    if (!isOpen || record == nullptr) return 1;
    CString line;
    unsigned int result = WriteBody(record, line);
    if (result != 0) return result;
    text += line;
    text += "\r\n";
    return 0;
}

// Switch labels: name and label text.
unsigned int CQZEEdaSWLabelCSVFile::WriteBody(CQZEEdaRefCom *record, CString &line) {
    if (record == nullptr) return 1;
    line.Format("%.32s,%.64s", record->name, record->text);
    return 0;
}
CString CQZEEdaSWLabelCSVFile::GetHeadLine() { return CString("SWLABEL,TEXT"); }
unsigned short CQZEEdaSWLabelCSVFile::GetFileID() { return QZEEDA_CSV_SWLABEL_FILE_ID; }

// Engineering units: unit number, name and text.
unsigned int CQZEEdaEngUnitCSVFile::WriteBody(CQZEEdaRefCom *record, CString &line) {
    if (record == nullptr) return 1;
    line.Format("%u,%.32s,%.64s", record->number, record->name, record->text);
    return 0;
}
CString CQZEEdaEngUnitCSVFile::GetHeadLine() { return CString("NO,UNIT,TEXT"); }
unsigned short CQZEEdaEngUnitCSVFile::GetFileID() { return QZEEDA_CSV_ENGUNIT_FILE_ID; }

// The classes with a forwarding member.

CQZEEdaOdtTagFileMng::CQZEEdaOdtTagFileMng() : size(0) {}
CQZEEdaOdtTagFileMng::~CQZEEdaOdtTagFileMng() {}

CQZEEdaTFDATA::CQZEEdaTFDATA() : commitCount(0), commitResult(0) {}
CQZEEdaTFDATA::~CQZEEdaTFDATA() {}

unsigned int CQZEEdaTFDATA::CommitAll() {
    ++commitCount;
    return commitResult;
}

CQZEEdaAskDlg::CQZEEdaAskDlg(CWnd *parentWindow) : parent(parentWindow) {}
CQZEEdaAskDlg::~CQZEEdaAskDlg() {}
