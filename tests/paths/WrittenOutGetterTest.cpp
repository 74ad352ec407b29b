// SPDX-License-Identifier: MIT
// The getters whose call is written out, the station number of the message
// files, and the getters that must meet another getter's call.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "QZEEdaTrace.h"
#include "ResolverLog.h"
#include "libqzeeda.h"

namespace {

// Calls path getters and compares the text log of the resolver calls they cause, which shows the
// resolver asked, the key and the arguments. The log is shared by the whole program, so the
// fixture empties it before and after each test. Take() also empties it between steps, so that a
// comparison sees just the calls since the previous one. Where the outcome matters too, a test
// looks at the returned number or the path that was filled in.
class PathGetterTest : public ::testing::Test {
protected:
    void SetUp() override { QZEEdaTraceReset(); }
    void TearDown() override { QZEEdaTraceReset(); }

    // The log since the last call, emptied for the next step.
    std::vector<std::string> Take() {
        // Copied before the reset, which empties the log the texts come from.
        std::vector<std::string> texts = ResolverTexts();
        QZEEdaTraceReset();
        return texts;
    }

    CQZEFilePath filePath{"C:\\Proj"};
    CString path;
};

using Log = std::vector<std::string>;

}  // namespace

TEST_F(PathGetterTest, BatchRGPathPicksFileOrFolderKeyByNameAndKeepsTheNumber) {
    // The 5 has to show up in both calls; only the key and the last argument depend on whether a
    // name is given.
    filePath.GetSystemBatchRGPath(5, "RG1", &path);
    EXPECT_EQ(Take(), Log{"GetPath null 5 0 0 \"SYBATRG\" \"RG1\""});
    filePath.GetSystemBatchRGPath(5, nullptr, &path);
    EXPECT_EQ(Take(), Log{"GetPath null 5 0 0 \"SYFOLDERBATRG\" null"});
}

TEST_F(PathGetterTest, MUDIXIncPathPicksFileOrFolderKeyByNameWithNumberZero) {
    filePath.GetMUDIXIncPath("INC1", &path);
    EXPECT_EQ(Take(), Log{"GetPath null 0 0 0 \"SYMUDIXINC\" \"INC1\""});
    filePath.GetMUDIXIncPath(nullptr, &path);
    EXPECT_EQ(Take(), Log{"GetPath null 0 0 0 \"SYFOLDERMUDIXINC\" null"});
}

TEST_F(PathGetterTest, ENGHatchPathFallsBackToTheSystemTemplateSetFolder) {
    // A name and a null lead to different resolvers here: the null asks for the folder
    // HATCHDEFAULT of the template set QZSystem instead of a DATENGHATCH file.
    filePath.GetTmplENGHatchPath("HATCH1", &path);
    EXPECT_EQ(Take(), Log{"GetTmplFilePath \"DATENGHATCH\" \"HATCH1\""});
    filePath.GetTmplENGHatchPath(nullptr, &path);
    EXPECT_EQ(Take(), Log{"GetUDFTmplFolderPath \"HATCHDEFAULT\" \"QZSystem\""});
}

TEST_F(PathGetterTest, MatrixByNumberIsMatrixByName) {
    // Two path variables, so that the comparison at the end sets the results of two calls side by
    // side.
    CString byName;
    filePath.GetFCSMatrixDefPath("FCS0101", 12, &path);
    filePath.GetFCSMatrixDefPath("FCS0101", "Matrix12", &byName);
    // The parentheses around Log keep the preprocessor from taking the commas inside the braces as
    // separators of macro arguments.
    EXPECT_EQ(Take(), (Log{"GetFCSFilePath \"FCS0101\" \"Matrix12\" \"FCMTX\"",
                           "GetFCSFilePath \"FCS0101\" \"Matrix12\" \"FCMTX\""}));
    EXPECT_EQ(path, byName);
}

TEST_F(PathGetterTest, MatrixNumberIsWrittenAsASignedDecimal) {
    // The number goes through %d, so from 0x80000000 on the same 32 bits read as negative:
    // 0x80000000 gives -2147483648 and 0xFFFFFFFF gives -1.
    filePath.GetFCSMatrixDefPath("FCS0101", 0u, &path);
    filePath.GetFCSMatrixDefPath("FCS0101", 0x80000000u, &path);
    filePath.GetFCSMatrixDefPath("FCS0101", 0xFFFFFFFFu, &path);
    EXPECT_EQ(Take(), (Log{"GetFCSFilePath \"FCS0101\" \"Matrix0\" \"FCMTX\"",
                           "GetFCSFilePath \"FCS0101\" \"Matrix-2147483648\" \"FCMTX\"",
                           "GetFCSFilePath \"FCS0101\" \"Matrix-1\" \"FCMTX\""}));
}

TEST_F(PathGetterTest, MatrixResultPassesThrough) {
    QZEEdaSetResolverResult(0x2000010Au);
    // The text put in beforehand shows that the getter writes nothing to the path by itself when
    // the resolver reports this result.
    path = "before";
    EXPECT_EQ(filePath.GetFCSMatrixDefPath("FCS0101", 3, &path), 0x2000010Au);
    EXPECT_STREQ(path, "before");
    // The resolver gets the caller's own CString, not a temporary that is copied back afterwards.
    EXPECT_EQ(QZEEdaResolverCallPath(0), &path);
}

TEST_F(PathGetterTest, MessageFileGetsNumberZeroWhenGetStnNoFails) {
    // The failure of GetStnNo is not passed on: the getter continues with number 0, and its return
    // value is that of GetPath.
    QZEEdaFailStnNo(1);
    EXPECT_EQ(filePath.GetFCSPRMsgPath("FCS0117", &path), 0u);
    EXPECT_EQ(ResolverTexts(), (Log{"GetStnNo \"FCS0117\"",
                                    "GetPath \"FCS0117\" 0 0 0 \"FCSQM\" null"}));
    EXPECT_FALSE(path.IsEmpty());  // GetPath ran all the same
}

TEST_F(PathGetterTest, MessageFileReturnsGetPathsResult) {
    QZEEdaSetResolverResult(0x20000001u);
    // A null station name goes to both resolvers unchanged.
    EXPECT_EQ(filePath.GetFCSEVMsgPath(nullptr, &path), 0x20000001u);
    EXPECT_EQ(Take(), (Log{"GetStnNo null", "GetPath null 0 0 0 \"FCEVM\" null"}));
}

TEST_F(PathGetterTest, LockPathsOfSystemAndMultipleGenerationMeet) {
    CString multPath;
    filePath.GetSystemALockPath(&path);
    filePath.GetMultFileGenLockPath(&multPath);
    // Both getters ask for the same key, so they name one and the same lock file. The overload
    // with a station, called below, has a key of its own.
    EXPECT_EQ(Take(), (Log{"GetSystemFilePath \"SYLOCKA\"", "GetSystemFilePath \"SYLOCKA\""}));
    EXPECT_EQ(path, multPath);

    filePath.GetMultFileGenLockPath("FCS0101", &multPath);
    EXPECT_EQ(Take(), Log{"GetPath \"FCS0101\" 0 0 0 \"FCMULTGENLOCK\" null"});
}

TEST_F(PathGetterTest, TagReferenceOverloadsAskSystemOrStation) {
    filePath.GetSystemTagRefrencePath(&path);
    // The station argument changes the resolver as well as the key.
    filePath.GetSystemTagRefrencePath("FCS0101", &path);
    EXPECT_EQ(Take(), (Log{"GetSystemFilePath \"SYTAGREFRDB\"",
                           "GetFCSFilePath \"FCS0101\" \"FCTAGREFRDB\""}));
}

TEST_F(PathGetterTest, StationFoldersWithoutNameAreTheTopFolders) {
    CString top;
    filePath.GetSTNEtcPath("HIS0164", nullptr, &path);
    filePath.GetSTNEtcTopPath("HIS0164", &top);
    filePath.GetSTNTagListPath("HIS0164", nullptr, &path);
    filePath.GetSTNTagListTopPath("HIS0164", &top);
    EXPECT_EQ(Take(), (Log{"GetSTNFolderPath \"HIS0164\" \"ETC\"",
                           "GetSTNFolderPath \"HIS0164\" \"ETC\"",
                           "GetSTNFolderPath \"HIS0164\" \"TAGLIST\"",
                           "GetSTNFolderPath \"HIS0164\" \"TAGLIST\""}));
    // Each variable was written twice, so this compares the TAGLIST folders only; for ETC the log
    // above is the check.
    EXPECT_EQ(path, top);
}

TEST_F(PathGetterTest, HISEngineeringReferencesUseTheFCSResolver) {
    filePath.GetHISEngRefPath("HIS0164", &path);
    filePath.GetHISRefrencePath("HIS0164", &path);
    // Both getters take the same HIS station, yet only the second goes to the HIS resolver. The
    // keys differ too, so the two calls cannot be exchanged.
    EXPECT_EQ(Take(), (Log{"GetFCSFilePath \"HIS0164\" \"OPENGREFRDB\"",
                           "GetHISFilePath \"HIS0164\" \"OPREFRDB\""}));
}

TEST_F(PathGetterTest, ProjectTopDirIsAnIndependentCopy) {
    CString top = filePath.GetProjectTopDir();
    EXPECT_STREQ(top, "C:\\Proj");
    // Appending to the returned string must not reach the one inside filePath, which the next line
    // reads again.
    top += "\\Other";
    EXPECT_STREQ(filePath.GetProjectTopDir(), "C:\\Proj");
    EXPECT_EQ(QZEEdaResolverCallCount(), 0u);
    EXPECT_STREQ(CQZEFilePath().GetProjectTopDir(), "");
}

TEST_F(PathGetterTest, StandInPathsLieBelowTheProjectTopFolder) {
    // The parts are the project folder, the area or station, the key and then the name. A null
    // name leaves out the last part, and a template path has its set in front of the key.
    filePath.GetSystemAttributePath(&path);
    EXPECT_STREQ(path, "C:\\Proj\\SYSTEM\\SYPJTATR");
    filePath.GetFCSProgPath2("FCS0101", "DR0001", &path);
    EXPECT_STREQ(path, "C:\\Proj\\FCS0101\\FCPROGRAM2\\DR0001");
    filePath.GetTmplHISWndPath("TSet", nullptr, &path);
    EXPECT_STREQ(path, "C:\\Proj\\TEMPLATE\\TSet\\HISWND");
}
