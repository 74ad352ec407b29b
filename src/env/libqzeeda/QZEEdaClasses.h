/* SPDX-License-Identifier: MIT */
// Engineering data classes whose small members (copy operations, forwarding
// members, the CSV classes' constructors, destructors and virtual tables) are
// defined in libQZEFbTrns; their other members live here in libqzeeda. Each
// member carries the macro of the library that defines it.
#ifndef QZEEDACLASSES_H
#define QZEEDACLASSES_H

#include "QZEEdaApi.h"

// ---------------------------------------------------------------------------
// Plain records. Copying one copies all its members; the copy constructors are
// the compiler's, the assignments libQZEFbTrns's.
// ---------------------------------------------------------------------------

// A table of an engineering database.
class CQZEEdaTbl {
public:
    QZEEDA_API CQZEEdaTbl();  // all members zero
    CQZEEdaTbl(const CQZEEdaTbl &) = default;
    QZEEDA_FBTRNS_API CQZEEdaTbl &operator=(const CQZEEdaTbl &other);

    char tableName[32];
    unsigned int tableId;
    unsigned int recordSize;
    unsigned int recordCount;
    unsigned int flags;
};

// A reference database file.
class CQZEEdaRDBFile {
public:
    QZEEDA_API CQZEEdaRDBFile();  // all members zero
    CQZEEdaRDBFile(const CQZEEdaRDBFile &) = default;
    QZEEDA_API ~CQZEEdaRDBFile();  // not virtual; counted (QZEEdaTrace.h)
    QZEEDA_FBTRNS_API CQZEEdaRDBFile &operator=(const CQZEEdaRDBFile &other);

    char fileName[64];
    unsigned int fileId;
    unsigned int version;
    unsigned int recordCount;
    unsigned int modifiedTime;
};

// The part common to every reference record: what a CSV file writes.
class CQZEEdaRefCom {
public:
    QZEEDA_API CQZEEdaRefCom();  // all members zero
    CQZEEdaRefCom(const CQZEEdaRefCom &) = default;
    QZEEDA_FBTRNS_API CQZEEdaRefCom &operator=(const CQZEEdaRefCom &other);

    char name[32];
    char text[64];
    unsigned int kind;
    unsigned int number;
};

// A tag reference.
class CQZEEdaRefTag {
public:
    QZEEDA_API CQZEEdaRefTag();  // all members zero
    CQZEEdaRefTag(const CQZEEdaRefTag &) = default;
    QZEEDA_FBTRNS_API CQZEEdaRefTag &operator=(const CQZEEdaRefTag &other);

    char tagName[16];
    char comment[32];
    char stationName[12];
    unsigned int tagNumber;
    unsigned int tagKind;
};

// An HIS station reference.
class CQZEEdaRefHIS {
public:
    QZEEDA_API CQZEEdaRefHIS();  // all members zero
    CQZEEdaRefHIS(const CQZEEdaRefHIS &) = default;
    QZEEDA_FBTRNS_API CQZEEdaRefHIS &operator=(const CQZEEdaRefHIS &other);

    char stationName[12];
    char comment[32];
    unsigned int domainNo;
    unsigned int stationNo;
    unsigned int stationType;
};

// An engineering unit or label reference.
class CQZEEdaRefEng {
public:
    QZEEDA_API CQZEEdaRefEng();  // all members zero
    CQZEEdaRefEng(const CQZEEdaRefEng &) = default;
    QZEEDA_FBTRNS_API CQZEEdaRefEng &operator=(const CQZEEdaRefEng &other);

    char label[16];
    char text[32];
    unsigned int labelNo;
    unsigned int category;
};

// A function block reference.
class CQZEEdaRefFB {
public:
    QZEEDA_API CQZEEdaRefFB();  // all members zero
    CQZEEdaRefFB(const CQZEEdaRefFB &) = default;
    QZEEDA_FBTRNS_API CQZEEdaRefFB &operator=(const CQZEEdaRefFB &other);

    char blockTag[16];
    char blockType[16];
    char stationName[12];
    unsigned int blockNo;
    unsigned int drawingNo;
};

// An FCS station reference: the reference database file of the station, its
// name, and four numbers.
class CQZEEdaRefFCS : public CQZEEdaRDBFile {
public:
    QZEEDA_API CQZEEdaRefFCS();  // numbers zero, name empty
    // Copy the file part as a whole, then the name (an independent value), then
    // the numbers; a failing name copy destroys the file part again.
    QZEEDA_FBTRNS_API CQZEEdaRefFCS(const CQZEEdaRefFCS &other);
    QZEEDA_FBTRNS_API CQZEEdaRefFCS &operator=(const CQZEEdaRefFCS &other);

    CString stationName;
    unsigned int domainNo;
    unsigned int stationNo;
    unsigned int stationType;
    unsigned int revision;
};

// ---------------------------------------------------------------------------
// Project CSV files. The stand-in writes into the object's text instead of a
// file: Open starts it with the head line, Write adds one line per record.
// ---------------------------------------------------------------------------

class QZEEDA_SPLIT_CLASS CQZEEdaPjtCSVFileBase : public CObject {
public:
    QZEEDA_API CQZEEdaPjtCSVFileBase();
    QZEEDA_API ~CQZEEdaPjtCSVFileBase() override;
    CQZEEdaPjtCSVFileBase(const CQZEEdaPjtCSVFileBase &) = delete;
    CQZEEdaPjtCSVFileBase &operator=(const CQZEEdaPjtCSVFileBase &) = delete;

    // 0, or non-zero for a null file name.
    QZEEDA_API virtual unsigned int Open(const char *fileName);
    QZEEDA_API virtual void Close();
    // 0, or non-zero when not open, for a null record or when WriteBody fails.
    QZEEDA_API virtual unsigned int Write(CQZEEdaRefCom *record);

    CString fileName;
    CString text;      // what the file holds, lines ending in CR LF
    bool isOpen;

protected:
    virtual unsigned int WriteBody(CQZEEdaRefCom *record, CString &line) = 0;
    virtual CString GetHeadLine() = 0;
    virtual unsigned short GetFileID() = 0;
};

// File identifiers of the project CSV files.
#define QZEEDA_CSV_SWLABEL_FILE_ID 0x5357u  // "SW"
#define QZEEDA_CSV_ENGUNIT_FILE_ID 0x4555u  // "EU"

// Switch labels. The destructor comes first among the virtual functions, so
// the virtual table is emitted with it, in libQZEFbTrns.
class QZEEDA_SPLIT_CLASS CQZEEdaSWLabelCSVFile : public CQZEEdaPjtCSVFileBase {
public:
    QZEEDA_FBTRNS_API CQZEEdaSWLabelCSVFile();
    QZEEDA_FBTRNS_API ~CQZEEdaSWLabelCSVFile() override;

protected:
    QZEEDA_API unsigned int WriteBody(CQZEEdaRefCom *record, CString &line) override;
    QZEEDA_API CString GetHeadLine() override;
    QZEEDA_API unsigned short GetFileID() override;
};

// Engineering units; laid out as CQZEEdaSWLabelCSVFile.
class QZEEDA_SPLIT_CLASS CQZEEdaEngUnitCSVFile : public CQZEEdaPjtCSVFileBase {
public:
    QZEEDA_FBTRNS_API CQZEEdaEngUnitCSVFile();
    QZEEDA_FBTRNS_API ~CQZEEdaEngUnitCSVFile() override;

protected:
    QZEEDA_API unsigned int WriteBody(CQZEEdaRefCom *record, CString &line) override;
    QZEEDA_API CString GetHeadLine() override;
    QZEEDA_API unsigned short GetFileID() override;
};

// ---------------------------------------------------------------------------
// Classes with one forwarding member in libQZEFbTrns.
// ---------------------------------------------------------------------------

// The manager of a tag file.
class CQZEEdaOdtTagFileMng {
public:
    QZEEDA_API CQZEEdaOdtTagFileMng();  // no tags
    QZEEDA_API ~CQZEEdaOdtTagFileMng();
    CQZEEdaOdtTagFileMng(const CQZEEdaOdtTagFileMng &) = delete;
    CQZEEdaOdtTagFileMng &operator=(const CQZEEdaOdtTagFileMng &) = delete;

    QZEEDA_FBTRNS_API unsigned int GetSize();  // size

    unsigned int size;  // the number of tags
};

// The tuning data files of a station.
class CQZEEdaTFDATA {
public:
    QZEEDA_API CQZEEdaTFDATA();
    QZEEDA_API ~CQZEEdaTFDATA();
    CQZEEdaTFDATA(const CQZEEdaTFDATA &) = delete;
    CQZEEdaTFDATA &operator=(const CQZEEdaTFDATA &) = delete;

    // Commits every open file. The stand-in counts its calls and returns
    // commitResult (0 at construction).
    QZEEDA_API unsigned int CommitAll();
    QZEEDA_FBTRNS_API unsigned int CommitAllFiles();  // CommitAll's result

    unsigned int commitCount;
    unsigned int commitResult;
};

// A question dialog of the engineering tools.
class CQZEEdaAskDlg {
public:
    QZEEDA_API explicit CQZEEdaAskDlg(CWnd *parent = nullptr);
    QZEEDA_API ~CQZEEdaAskDlg();
    CQZEEdaAskDlg(const CQZEEdaAskDlg &) = delete;
    CQZEEdaAskDlg &operator=(const CQZEEdaAskDlg &) = delete;

    CWnd *parent;
};

// The exported default construction of CQZEEdaAskDlg, for callers that can
// only construct without arguments: constructs the dialog in the storage at
// self with a null parent.
extern "C" QZEEDA_FBTRNS_API void QZEEdaAskDlgDefaultConstruct(CQZEEdaAskDlg *self);

#endif
