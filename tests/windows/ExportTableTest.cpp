// SPDX-License-Identifier: MIT
// The export table of the library DLL, as a Windows caller's loader sees it:
// the entry, the observed entry and its name helpers, the named getters, the
// key strings and the helper class members with their tables, and none of the
// pipeline's own functions. The names come demangled, one per line, from the
// file that QZEFB_EXPORTS names.
#include <stdlib.h>

#include <fstream>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "QZEFbTrns/QZEFilePathTable.h"

namespace {

// An unset variable and a file that can't be opened both give an empty set, which SetUp turns into
// a failure. Repeated lines count once, so the totals in the tests are of distinct names.
std::set<std::string> Exports() {
    std::set<std::string> names;
    const char *file = getenv("QZEFB_EXPORTS");
    if (file == nullptr) return names;
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
        if (!line.empty()) names.insert(line);
    }
    return names;
}

// compare stops at the end of a text shorter than the prefix and finds the two unequal, so short
// names need no check of their own.
bool StartsWith(const std::string &text, const std::string &prefix) {
    return text.compare(0, prefix.size(), prefix) == 0;
}

// Turns one row of a getter table into a quoted name and a comma; the row's other columns fall
// into the variadic part and are dropped.
#define NAME_OF_ROW(getter, ...) #getter,
// Pastes the form into the name of its table: a form X expands QZEFB_X_GETTERS with NAME_OF_ROW
// for each row.
#define NAMES_OF_FORM(form) QZEFB_##form##_GETTERS(NAME_OF_ROW)
// The expected names come from the library's own tables, so a getter added there is looked for
// here without an edit to this list.
const char *const kGetterNames[] = {QZEFB_GETTER_FORMS(NAMES_OF_FORM)
                                        QZEFB_WRITTEN_OUT_GETTERS(NAME_OF_ROW)};
// Adjacent literals join, so an id Foo becomes "QZEFbKey_Foo", the exported symbol rather than the
// key's text.
#define KEY_NAME(id) "QZEFbKey_" #id,
#define NAME_STRING_NAME(id, text) "QZEFbKey_" #id,
const char *const kKeyNames[] = {QZEFB_KEYS(KEY_NAME) QZEFB_NAME_STRINGS(NAME_STRING_NAME)};

// The observed entry and its name helpers, beside the entry.
const char *const kObserverNames[] = {
    "QZEFbReadHostFileSetObserved", "QZEFbHostFileName", "QZEFbErrorName",
    "QZEFbDetailName",              "QZEFbWarningName", "QZEFbDropCauseName",
    "QZEFbUnreadReasonName",        "QZEFbSectionKeyName",      "QZEFbDetailKeyName",
    "QZEFbDetailSectionKind",
};

// An array rather than a pointer, because the getter test takes the prefix length from sizeof.
const char kGetterPrefix[] = "CQZEFilePath::";
const char kKeyPrefix[] = "QZEFbKey_";

// The helper classes whose members this library defines, and their tables.
const char *const kHelperPrefixes[] = {
    "CQZEEdaUIntArray::", "CQZEEdaFileMap::", "CQZEEdaTbl::", "CQZEEdaRDBFile::",
    "CQZEEdaRefCom::", "CQZEEdaRefTag::", "CQZEEdaRefHIS::", "CQZEEdaRefEng::",
    "CQZEEdaRefFB::", "CQZEEdaRefFCS::", "CQZEEdaSWLabelCSVFile::", "CQZEEdaEngUnitCSVFile::",
    "CQZEEdaOdtTagFileMng::", "CQZEEdaTFDATA::", "vtable for CQZEEda", "typeinfo for CQZEEda",
    "typeinfo name for CQZEEda", "QZEEdaAskDlgDefaultConstruct",
};

class ExportTableTest : public ::testing::Test {
protected:
    // A fatal failure in SetUp keeps the test body from running. Without it, the test that looks
    // for unwanted names would pass on an empty set.
    void SetUp() override { ASSERT_FALSE(exports_.empty()) << "no export names in QZEFB_EXPORTS"; }
    // Filled when the fixture is constructed, before SetUp; each test has its own fixture and so
    // reads the file anew.
    std::set<std::string> exports_ = Exports();
};

TEST_F(ExportTableTest, HoldsTheEntryEveryGetterAndEveryKeyString) {
    EXPECT_EQ(exports_.count("QZEFbReadHostFileSet"), 1u);
    EXPECT_EQ(exports_.count("QZEFbVersion"), 1u);
    for (const char *name : kObserverNames) EXPECT_EQ(exports_.count(name), 1u) << name;

    // getters holds full signatures, so overloads stay apart; getterNames holds bare names, where
    // overloads fall together, to match the tables.
    std::set<std::string> getters, getterNames, keys;
    for (const std::string &name : exports_) {
        if (StartsWith(name, kGetterPrefix)) {
            getters.insert(name);
            size_t from = sizeof kGetterPrefix - 1;
            // For "CQZEFilePath::GetX(int)" from is 14 and '(' is at 18, so four characters,
            // "GetX", are taken.
            getterNames.insert(name.substr(from, name.find('(') - from));
        }
        if (StartsWith(name, kKeyPrefix)) keys.insert(name);
    }
    // The exact total catches an extra getter or a lost overload, which the search by bare name
    // below can't see. It has to change whenever a getter or an overload is added or removed.
    EXPECT_EQ(getters.size(), 188u);  // overloads included; no resolver is defined here
    for (const char *name : kGetterNames) EXPECT_EQ(getterNames.count(name), 1u) << name;
    // As with the getters, the total finds keys that are exported but not in the tables, and the
    // loop finds those in the tables but not exported.
    EXPECT_EQ(keys.size(), 202u);
    for (const char *name : kKeyNames) EXPECT_EQ(keys.count(name), 1u) << name;
}

TEST_F(ExportTableTest, HoldsTheHelperClassMembersAndTheirTables) {
    // Names are compared whole, so each must be spelled just as the demangler prints it, with
    // const after the type and no space before '&'.
    const char *const expected[] = {
        "CQZEEdaUIntArray::CQZEEdaUIntArray()",
        "CQZEEdaUIntArray::~CQZEEdaUIntArray()",
        "CQZEEdaUIntArray::Add(unsigned int)",
        "CQZEEdaUIntArray::Insert(unsigned int)",
        "CQZEEdaUIntArray::Delete(unsigned int)",
        "CQZEEdaUIntArray::RemoveAt(int, int)",
        "CQZEEdaUIntArray::GetAt(int) const",
        "CQZEEdaUIntArray::GetSize() const",
        "CQZEEdaUIntArray::operator[](int) const",
        "CQZEEdaFileMap::GetFileName() const",
        "CQZEEdaFileMap::GetFileSize()",
        "CQZEEdaFileMap::GetMapAddress()",
        "CQZEEdaFileMap::GetMapCommitAddress()",
        "CQZEEdaFileMap::ConvMapAddr(void*)",
        "CQZEEdaFileMap::ConvMapAddr2(void*)",
        "CQZEEdaFileMap::ConvFileAddr(void*)",
        "CQZEEdaTbl::operator=(CQZEEdaTbl const&)",
        "CQZEEdaRDBFile::operator=(CQZEEdaRDBFile const&)",
        "CQZEEdaRefCom::operator=(CQZEEdaRefCom const&)",
        "CQZEEdaRefTag::operator=(CQZEEdaRefTag const&)",
        "CQZEEdaRefHIS::operator=(CQZEEdaRefHIS const&)",
        "CQZEEdaRefEng::operator=(CQZEEdaRefEng const&)",
        "CQZEEdaRefFB::operator=(CQZEEdaRefFB const&)",
        "CQZEEdaRefFCS::operator=(CQZEEdaRefFCS const&)",
        "CQZEEdaRefFCS::CQZEEdaRefFCS(CQZEEdaRefFCS const&)",
        "CQZEEdaSWLabelCSVFile::CQZEEdaSWLabelCSVFile()",
        "CQZEEdaSWLabelCSVFile::~CQZEEdaSWLabelCSVFile()",
        "CQZEEdaEngUnitCSVFile::CQZEEdaEngUnitCSVFile()",
        "CQZEEdaEngUnitCSVFile::~CQZEEdaEngUnitCSVFile()",
        "vtable for CQZEEdaSWLabelCSVFile",
        "vtable for CQZEEdaEngUnitCSVFile",
        "typeinfo for CQZEEdaSWLabelCSVFile",
        "typeinfo for CQZEEdaEngUnitCSVFile",
        "CQZEEdaOdtTagFileMng::GetSize()",
        "CQZEEdaTFDATA::CommitAllFiles()",
        "QZEEdaAskDlgDefaultConstruct",
    };
    for (const char *name : expected) EXPECT_EQ(exports_.count(name), 1u) << name;
}

// Only the interface leaves the DLL: no stage, reader, lookup, reporter or
// load code, and no resolver of libqzeeda.
TEST_F(ExportTableTest, HoldsNothingOfThePipeline) {
    for (const std::string &name : exports_) {
        bool known = name == "QZEFbReadHostFileSet" || name == "QZEFbVersion" ||
                     StartsWith(name, kGetterPrefix) ||
                     StartsWith(name, kKeyPrefix);
        // A prefix lets through every member of a helper class, including ones that the list in
        // the test above doesn't name.
        for (const char *prefix : kHelperPrefixes) known = known || StartsWith(name, prefix);
        // Observer names must match in full, so a longer name that merely begins with one is still
        // reported.
        for (const char *observer : kObserverNames) known = known || name == observer;
        EXPECT_TRUE(known) << name;
    }
    // These parts are searched for anywhere in a name, so one is caught even behind an allowed
    // prefix. An entry that ends in '(' matches only where the function name ends there: "Init("
    // finds "X::Init()" but not "InitAll()".
    const char *const internal[] = {"Init(",         "Finish(",          "DevelopDef(",
                                    "GetHostFileSet(", "ReadDeviceFile(", "ReadViewFile(",
                                    "FindBlock(",     "ReportError",      "PutWarning",
                                    "DllMain",        "QZEFbTrnsProcessAttach",
                                    "ObserveReport",  "HfsObserved"};
    for (const std::string &name : exports_)
        for (const char *part : internal) EXPECT_EQ(name.find(part), std::string::npos) << name;
}

}  // namespace
