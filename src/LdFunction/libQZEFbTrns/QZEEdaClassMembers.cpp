// SPDX-License-Identifier: MIT
// The small members of the engineering data classes that this library defines
// (their other members are libqzeeda's): record copies, the CSV classes'
// construction and destruction, and three forwarding members.
#include "libqzeeda.h"

#include <new>

// Records copy member by member, which for these plain records is the whole
// record bit for bit; CQZEEdaRefFCS copies its name as a value of its own.
CQZEEdaTbl &CQZEEdaTbl::operator=(const CQZEEdaTbl &) = default;
CQZEEdaRDBFile &CQZEEdaRDBFile::operator=(const CQZEEdaRDBFile &) = default;
CQZEEdaRefCom &CQZEEdaRefCom::operator=(const CQZEEdaRefCom &) = default;
CQZEEdaRefTag &CQZEEdaRefTag::operator=(const CQZEEdaRefTag &) = default;
CQZEEdaRefHIS &CQZEEdaRefHIS::operator=(const CQZEEdaRefHIS &) = default;
CQZEEdaRefEng &CQZEEdaRefEng::operator=(const CQZEEdaRefEng &) = default;
CQZEEdaRefFB &CQZEEdaRefFB::operator=(const CQZEEdaRefFB &) = default;
CQZEEdaRefFCS &CQZEEdaRefFCS::operator=(const CQZEEdaRefFCS &) = default;
// A name copy that throws unwinds the file part already copied.
CQZEEdaRefFCS::CQZEEdaRefFCS(const CQZEEdaRefFCS &) = default;

// The destructors are the classes' first virtual functions, so their virtual
// tables are emitted here and exported with the classes. Objects and arrays of
// them are allocated and freed by CObject's operators, the class library's.
CQZEEdaSWLabelCSVFile::CQZEEdaSWLabelCSVFile() {}
CQZEEdaSWLabelCSVFile::~CQZEEdaSWLabelCSVFile() {}
CQZEEdaEngUnitCSVFile::CQZEEdaEngUnitCSVFile() {}
CQZEEdaEngUnitCSVFile::~CQZEEdaEngUnitCSVFile() {}

unsigned int CQZEEdaOdtTagFileMng::GetSize() { return size; }

unsigned int CQZEEdaTFDATA::CommitAllFiles() { return CommitAll(); }

extern "C" void QZEEdaAskDlgDefaultConstruct(CQZEEdaAskDlg *self) {
    new (self) CQZEEdaAskDlg(nullptr);
}
