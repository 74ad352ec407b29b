// SPDX-License-Identifier: MIT
// The shared library's dynamic symbol table, as a caller's loader sees it: the
// named getters, the key strings and the helper class members are exported.
#include <stdio.h>
#include <stdlib.h>

#include <cxxabi.h>

#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "QZEFbTrns/QZEFilePathTable.h"

namespace {

// "T CQZEFilePath::GetFCSProgPath(char const*, CString*)" per defined symbol,
// without its version ("@@QZEFBTRNS_1"), demangled here: llvm-nm leaves a
// name with a version mangled.
std::vector<std::string> DefinedSymbols() {
    // The inner quotes keep a path with blanks in one piece when the shell splits the command. -D
    // reads the dynamic table instead of the full one, and --defined-only leaves out what the
    // library imports.
    std::string command = std::string("\"") + QZEFB_NM + "\" -D --defined-only \"" +
                          QZEFBTRNS_LIBRARY + "\"";
    std::vector<std::string> symbols;
    FILE *pipe = popen(command.c_str(), "r");
    // Failure is told by an empty list. popen succeeds as soon as the shell starts, so a tool that
    // is not found also ends up here with no lines, and callers have to check for that.
    if (pipe == nullptr) return symbols;
    char line[1024];
    while (fgets(line, sizeof line, pipe) != nullptr) {
        std::string text(line);
        while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
        size_t type = text.find(' ');  // after the address
        // In "0000000000001234 T name@@V" the first blank is at 16, the kind letter at 17 and the
        // name starts at 19, type + 3. The check keeps that start within the text, since substr
        // throws beyond the end. Without an '@' the length wraps to a huge number, which substr
        // cuts to the rest of the line.
        if (type == std::string::npos || type + 2 >= text.size()) continue;
        std::string name = text.substr(type + 3, text.find('@') - type - 3);
        int status = 0;
        // The result is null for a name that is not mangled, such as a key string, and the name
        // then stays as read. Otherwise it is a malloc buffer that has to be freed; free accepts
        // the null as well.
        char *demangled = abi::__cxa_demangle(name.c_str(), nullptr, nullptr, &status);
        if (demangled != nullptr) name = demangled;
        free(demangled);
        symbols.push_back(text.substr(type + 1, 2) + name);
    }
    pclose(pipe);
    return symbols;
}

bool StartsWith(const std::string &text, const std::string &prefix) {
    return text.compare(0, prefix.size(), prefix) == 0;
}

// The variadic part swallows the other columns of a row, so one macro fits the rows of each getter
// form. Names are looked up in a set later, so one that is listed twice does no harm.
#define NAME_OF_ROW(getter, ...) #getter,
#define NAMES_OF_FORM(form) QZEFB_##form##_GETTERS(NAME_OF_ROW)
const char *const kGetterNames[] = {QZEFB_GETTER_FORMS(NAMES_OF_FORM)
                                        QZEFB_WRITTEN_OUT_GETTERS(NAME_OF_ROW)};
#define KEY_NAME(id) "QZEFbKey_" #id,
#define NAME_STRING_NAME(id, text) "QZEFbKey_" #id,
const char *const kKeyNames[] = {QZEFB_KEYS(KEY_NAME) QZEFB_NAME_STRINGS(NAME_STRING_NAME)};

}  // namespace

TEST(SymbolTable, ExportsEveryGetterAndKeyString) {
    std::vector<std::string> symbols = DefinedSymbols();
    ASSERT_FALSE(symbols.empty()) << "no symbols read from " << QZEFBTRNS_LIBRARY;

    std::set<std::string> getters, getterNames, keys;
    for (const std::string &s : symbols) {
        if (StartsWith(s, "T CQZEFilePath::")) {
            getters.insert(s);
            // "T CQZEFilePath::" is 16 characters long, so this keeps what stands between it and
            // the parameter list. Overloads fall together here, while getters keeps them apart by
            // their full signature.
            getterNames.insert(s.substr(16, s.find('(') - 16));
        }
        // R is llvm-nm's letter for read-only data: a key string that became writable would get
        // another letter and be missing from the count.
        if (StartsWith(s, "R QZEFbKey_")) keys.insert(s.substr(2));
    }
    // The count finds a getter too many and the loop names one that is missing; neither check does
    // the work of the other.
    EXPECT_EQ(getters.size(), 188u);  // overloads included; no resolver is defined here
    for (const char *name : kGetterNames) EXPECT_EQ(getterNames.count(name), 1u) << name;
    EXPECT_EQ(keys.size(), 202u);
    for (const char *name : kKeyNames) EXPECT_EQ(keys.count(name), 1u) << name;
}

TEST(SymbolTable, ExportsTheHelperClassMembersAndVirtualTables) {
    std::set<std::string> names;
    // The kind letter is dropped because functions and virtual tables carry different ones. The
    // set also merges the complete-object and base-object variants of a constructor or destructor,
    // which demangle to the same text.
    for (const std::string &s : DefinedSymbols()) names.insert(s.substr(2));
    const char *const expected[] = {
        "CQZEEdaUIntArray::Insert(unsigned int)",
        "CQZEEdaUIntArray::operator[](int) const",
        "CQZEEdaFileMap::ConvMapAddr2(void*)",
        "CQZEEdaFileMap::GetFileName() const",
        "CQZEEdaRefFCS::CQZEEdaRefFCS(CQZEEdaRefFCS const&)",
        "CQZEEdaRefFB::operator=(CQZEEdaRefFB const&)",
        "CQZEEdaSWLabelCSVFile::CQZEEdaSWLabelCSVFile()",
        "CQZEEdaEngUnitCSVFile::~CQZEEdaEngUnitCSVFile()",
        "vtable for CQZEEdaSWLabelCSVFile",
        "vtable for CQZEEdaEngUnitCSVFile",
        "CQZEEdaOdtTagFileMng::GetSize()",
        "CQZEEdaTFDATA::CommitAllFiles()",
        "QZEEdaAskDlgDefaultConstruct",
    };
    for (const char *name : expected) EXPECT_EQ(names.count(name), 1u) << name;
}
