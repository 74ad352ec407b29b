// SPDX-License-Identifier: MIT
// Every row of the getter table, called through the shared library: the one
// resolver call with the row's strings in the form's argument order, on the
// same object, with the caller's path, and the resolver's result unchanged.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "QZEEdaTrace.h"
#include "ResolverLog.h"
#include "QZEFbTrns/QZEFilePathKeys.h"
#include "libqzeeda.h"

namespace {

// One call of one getter with what it must lead to. A getter that branches on a null name or a
// zero number has a case for each branch, so there are more cases than getters.
struct GetterCase {
    std::string getter;
    // Where the caller's name takes the place of the key, this is kName itself.
    const char *key;  // the item handed over as the resolver's key
    std::function<unsigned int(CQZEFilePath &, CString &)> call;
    // Mostly one text. The getters that look up the station number first expect two, GetStnNo and
    // then GetPath with the number 17 for FCS0117, and the order counts.
    std::vector<std::string> expected;  // resolver log texts
};

// Arguments every case passes, and how they appear in the log.
const char kStation[] = "FCS0117";
const char kName[] = "Name1";
const char kTemplate[] = "TSet";
const unsigned int kNumber = 7;
// The constants above as the log shows them, quotes included. They are joined with their
// neighbours into one string literal, so a changed constant needs the same change here, and a
// changed kNumber one in the texts that spell out 7.
#define ST "\"FCS0117\""
#define NM "\"Name1\""
#define TS "\"TSet\""
// Makes the quoted text from the key's id, so the expected log also requires that the key's string
// is the same as its id.
#define KEY(id) "\"" #id "\""

// The lambda captures nothing: the body may use only f, p and the constants at namespace scope.
// Everything after the body becomes the list of expected texts. The closing semicolon is part of
// the macro, because the rows of a list follow each other with nothing in between.
#define CASE(label, key, body, ...) \
    cases.push_back(GetterCase{label, key, [](CQZEFilePath &f, CString &p) { return body; }, \
                               {__VA_ARGS__}});
#define K(id) QZEFbKey_##id

// For each form a row macro is defined and handed to the form's list macro, which applies it to
// every row. The row macro turns the getter's name into both the label and the call, so a row
// added to a list is tested with no change here. A new form needs its own row macro.
std::vector<GetterCase> AllCases() {
    std::vector<GetterCase> cases;

#define SYSTEM_FILE(g, key) CASE(#g, K(key), f.g(&p), "GetSystemFilePath " KEY(key))
    QZEFB_SYSTEM_FILE_GETTERS(SYSTEM_FILE)
#define SYSTEM_FILE_REF(g, key) CASE(#g, K(key), f.g(p), "GetSystemFilePath " KEY(key))
    QZEFB_SYSTEM_FILE_REF_GETTERS(SYSTEM_FILE_REF)
#define SYSTEM_NUMBERED(g, key) \
    CASE(#g, K(key), f.g(kNumber, &p), "GetPath null 7 0 0 " KEY(key) " null") \
    CASE(#g " 0", K(key), f.g(0, &p), "GetPath null 0 0 0 " KEY(key) " null")
    QZEFB_SYSTEM_NUMBERED_GETTERS(SYSTEM_NUMBERED)
#define SYSTEM_NAME_OR_FOLDER(g, folder) \
    CASE(#g " name", kName, f.g(kName, &p), "GetSystemFilePath " NM) \
    CASE(#g " null", K(folder), f.g(nullptr, &p), "GetSystemFolderPath " KEY(folder))
    QZEFB_SYSTEM_NAME_OR_FOLDER_GETTERS(SYSTEM_NAME_OR_FOLDER)
#define SYSTEM_NUMBER_OR_FOLDER(g, file, folder) \
    CASE(#g " 7", K(file), f.g(kNumber, &p), "GetPath null 7 0 0 " KEY(file) " null") \
    CASE(#g " 0", K(folder), f.g(0, &p), "GetPath null 0 0 0 " KEY(folder) " null")
    QZEFB_SYSTEM_NUMBER_OR_FOLDER_GETTERS(SYSTEM_NUMBER_OR_FOLDER)

#define TMPL_FILE(g, key) CASE(#g, K(key), f.g(&p), "GetTmplFilePath " KEY(key) " null")
    QZEFB_TMPL_FILE_GETTERS(TMPL_FILE)
#define TMPL_FILE_REF(g, key) CASE(#g, K(key), f.g(p), "GetTmplFilePath " KEY(key) " null")
    QZEFB_TMPL_FILE_REF_GETTERS(TMPL_FILE_REF)
#define TMPL_NAMED_FILE(g, key) \
    CASE(#g " name", K(key), f.g(kName, &p), "GetTmplFilePath " KEY(key) " " NM) \
    CASE(#g " null", K(key), f.g(nullptr, &p), "GetTmplFilePath " KEY(key) " null")
    QZEFB_TMPL_NAMED_FILE_GETTERS(TMPL_NAMED_FILE)
#define UDF_TMPL_FOLDER(g, key) \
    CASE(#g, K(key), f.g(kTemplate, &p), "GetUDFTmplFolderPath " KEY(key) " " TS) \
    CASE(#g " null set", K(key), f.g(nullptr, &p), "GetUDFTmplFolderPath " KEY(key) " null")
    QZEFB_UDF_TMPL_FOLDER_GETTERS(UDF_TMPL_FOLDER)
#define UDF_TMPL_FILE(g, key) \
    CASE(#g, K(key), f.g(kTemplate, &p), "GetUDFTmplFilePath " KEY(key) " null " TS)
    QZEFB_UDF_TMPL_FILE_GETTERS(UDF_TMPL_FILE)
#define UDF_TMPL_NAMED_FILE(g, key) \
    CASE(#g " name", K(key), f.g(kTemplate, kName, &p), \
         "GetUDFTmplFilePath " KEY(key) " " NM " " TS) \
    CASE(#g " null", K(key), f.g(kTemplate, nullptr, &p), \
         "GetUDFTmplFilePath " KEY(key) " null " TS)
    QZEFB_UDF_TMPL_NAMED_FILE_GETTERS(UDF_TMPL_NAMED_FILE)
#define UDF_TMPL_FILE_OR_FOLDER(g, file, folder) \
    CASE(#g " name", K(file), f.g(kTemplate, kName, &p), \
         "GetUDFTmplFilePath " KEY(file) " " NM " " TS) \
    CASE(#g " null", K(folder), f.g(kTemplate, nullptr, &p), \
         "GetUDFTmplFolderPath " KEY(folder) " " TS)
    QZEFB_UDF_TMPL_FILE_OR_FOLDER_GETTERS(UDF_TMPL_FILE_OR_FOLDER)
#define UDF_TMPL_NAME_OR_FOLDER(g, folder) \
    CASE(#g " name", kName, f.g(kTemplate, kName, &p), "GetUDFTmplFilePath " NM " null " TS) \
    CASE(#g " null", K(folder), f.g(kTemplate, nullptr, &p), \
         "GetUDFTmplFolderPath " KEY(folder) " " TS)
    QZEFB_UDF_TMPL_NAME_OR_FOLDER_GETTERS(UDF_TMPL_NAME_OR_FOLDER)
#define UDF_TMPL_NUMBERED_FILE(g, key) \
    CASE(#g, K(key), f.g(kTemplate, kNumber, &p), "GetUDFTmplFilePath1 7 " KEY(key) " null " TS) \
    CASE(#g " 0", K(key), f.g(kTemplate, 0, &p), "GetUDFTmplFilePath1 0 " KEY(key) " null " TS)
    QZEFB_UDF_TMPL_NUMBERED_FILE_GETTERS(UDF_TMPL_NUMBERED_FILE)

#define FCS_FILE(g, key) CASE(#g, K(key), f.g(kStation, &p), "GetFCSFilePath " ST " " KEY(key))
    QZEFB_FCS_FILE_GETTERS(FCS_FILE)
#define FCS_NAMED_FILE(g, key) \
    CASE(#g " name", K(key), f.g(kStation, kName, &p), "GetFCSFilePath " ST " " NM " " KEY(key)) \
    CASE(#g " null", K(key), f.g(kStation, nullptr, &p), "GetFCSFilePath " ST " null " KEY(key))
    QZEFB_FCS_NAMED_FILE_GETTERS(FCS_NAMED_FILE)
#define FCS_FILE_OR_FOLDER(g, file, folder) \
    CASE(#g " name", K(file), f.g(kStation, kName, &p), "GetFCSFilePath " ST " " NM " " KEY(file)) \
    CASE(#g " null", K(folder), f.g(kStation, nullptr, &p), "GetFCSFilePath " ST " " KEY(folder))
    QZEFB_FCS_FILE_OR_FOLDER_GETTERS(FCS_FILE_OR_FOLDER)
#define STATION_NAMED_FILE(g, key) \
    CASE(#g " name", K(key), f.g(kStation, kName, &p), "GetPath " ST " 0 0 0 " KEY(key) " " NM) \
    CASE(#g " null", K(key), f.g(kStation, nullptr, &p), "GetPath " ST " 0 0 0 " KEY(key) " null")
    QZEFB_STATION_NAMED_FILE_GETTERS(STATION_NAMED_FILE)
#define STATION_FILE(g, key) \
    CASE(#g, K(key), f.g(kStation, &p), "GetPath " ST " 0 0 0 " KEY(key) " null")
    QZEFB_STATION_FILE_GETTERS(STATION_FILE)
#define STATION_NUMBERED_FILE(g, key) \
    CASE(#g, K(key), f.g(kStation, kNumber, &p), "GetPath " ST " 7 0 0 " KEY(key) " null") \
    CASE(#g " 0", K(key), f.g(kStation, 0, &p), "GetPath " ST " 0 0 0 " KEY(key) " null")
    QZEFB_STATION_NUMBERED_FILE_GETTERS(STATION_NUMBERED_FILE)
#define STATION_NO_FILE(g, key) \
    CASE(#g, K(key), f.g(kStation, &p), "GetStnNo " ST, "GetPath " ST " 17 0 0 " KEY(key) " null")
    QZEFB_STATION_NO_FILE_GETTERS(STATION_NO_FILE)
#define HIS_FILE(g, key) CASE(#g, K(key), f.g(kStation, &p), "GetHISFilePath " ST " " KEY(key))
    QZEFB_HIS_FILE_GETTERS(HIS_FILE)
#define STN_FOLDER(g, key) CASE(#g, K(key), f.g(kStation, &p), "GetSTNFolderPath " ST " " KEY(key))
    QZEFB_STN_FOLDER_GETTERS(STN_FOLDER)
#define STN_FILE_OR_FOLDER(g, key) \
    CASE(#g " name", K(key), f.g(kStation, kName, &p), "GetSTNFilePath " ST " " KEY(key) " " NM) \
    CASE(#g " null", K(key), f.g(kStation, nullptr, &p), "GetSTNFolderPath " ST " " KEY(key))
    QZEFB_STN_FILE_OR_FOLDER_GETTERS(STN_FILE_OR_FOLDER)

    return cases;
}

// Takes any number of arguments, since some forms have two columns and others three. Each row
// becomes +1, whatever it holds.
#define COUNT_ROW(...) +1
#define COUNT_FORM(form) QZEFB_##form##_GETTERS(COUNT_ROW)

}  // namespace

TEST(GetterTable, Holds188Getters) {
    // The lists expand to 0 +1 +1 and so on, a sum the compiler works out. It counts rows of the
    // lists, not cases, and includes the written-out getters, which have no row macro in AllCases.
    // Adding or removing a getter means changing 188.
    EXPECT_EQ(0 QZEFB_GETTER_FORMS(COUNT_FORM) QZEFB_WRITTEN_OUT_GETTERS(COUNT_ROW), 188);
}

TEST(GetterTable, EveryRowMakesItsCallAndPassesTheResultOn) {
    const unsigned int kFailure = 0x20000105u;
    for (const GetterCase &c : AllCases()) {
        SCOPED_TRACE(c.getter);
        // Each case runs with success and with a failure code, to show that the getter passes on
        // either one and does not act on it itself.
        for (unsigned int result : {0u, kFailure}) {
            // Clears the log of the case before, so that the calls read below are those of this
            // getter alone.
            QZEEdaTraceReset();
            QZEEdaSetResolverResult(result);
            CQZEFilePath filePath("C:\\Proj");
            // A known text to start from shows on failure whether the getter touched the path.
            CString path("before");

            EXPECT_EQ(c.call(filePath, path), result);

            std::vector<ResolverCall> calls = ResolverCalls();
            // Stops the test on a difference. This has to come before calls.back() and
            // calls.size() - 1 below, which need at least one call; no case expects an empty log.
            ASSERT_EQ(ResolverTexts(), c.expected);
            for (const ResolverCall &call : calls) EXPECT_EQ(call.object, &filePath);
            // Only the last call has to carry the caller's path: where there are two, the first
            // one just asks for the station number.
            EXPECT_EQ(calls.back().path, &path);
            EXPECT_EQ(QZEEdaResolverCallKey(calls.size() - 1), c.key);  // the exported item
            if (result == 0) {
                // Searching backwards from position 0 can match only at the start, so this asks
                // whether the path begins with the folder given to the constructor.
                EXPECT_EQ(std::string(path).rfind("C:\\Proj\\", 0), 0u) << path.GetString();
            } else {
                EXPECT_STREQ(path, "before");  // as the resolver left it
            }
        }
    }
}

