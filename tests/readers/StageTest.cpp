// SPDX-License-Identifier: MIT
// The stage over a whole host file set: the folder check, the readers' order,
// files that cannot be opened or allocated for, and line-end and byte order
// mark variants of the same set.
#include <fstream>
#include <sstream>
#include <string>

#include "Journal.h"
#include "ReaderFixture.h"

namespace {

class StageTest : public ReaderTest {
protected:
    // Binary mode keeps the carriage returns, which the line end test has to find and remove
    // itself.
    std::string ReadBack(const std::string &name) const {
        std::ifstream in(project.path() + "/Hfs/" + name, std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    }
    // The order matters: Finish needs the pointers that memset wipes, and the folder path is wiped
    // with them and must be set again. The reset comes last, so that the allocation count and the
    // journal of the next round start empty.
    void Restart() {
        Finish(&set);
        memset(&set, 0, sizeof set);
        set.folderPath = folder_.c_str();
        QZEEnvReset();
    }
};

// The tables as text, to compare two readings of one set.
std::string Tables(const HostFileSet &set) {
    // The text holds values and no addresses, so two readings can be compared although their
    // arrays lie elsewhere. Block lines show the first and the last view index only.
    std::string text;
    auto line = [&text](const std::string &s) { text += s + "\n"; };
    for (unsigned int i = 0; i < set.deviceCount; ++i)
        line("device " + std::to_string(set.devices[i].deviceNumber) + " " + set.devices[i].PdTag +
             " " + std::to_string(set.devices[i].NodeAddress) + " " + set.devices[i].DeviceClass);
    for (unsigned int i = 0; i < set.blockCount; ++i) {
        const HfsBlock &b = set.blocks[i];
        std::string params;
        // Parameters are reached through the links and not through the table, so a wrong link or a
        // wrong order shows up in the text.
        for (const HfsBlockParam *p = b.firstParam; p != nullptr; p = p->nextParam)
            params += std::string(" ") + p->ParameterName + ":" + std::to_string(p->ParameterIndex);
        line("block " + std::string(b.BlockTag) + " " + b.BlockType + " " + b.PdTag + " " +
             std::to_string(b.BlockIndex) + " " + std::to_string(b.View1Index) + " " +
             std::to_string(b.View4Index) + params);
    }
    for (unsigned int i = 0; i < set.terminalCount; ++i) {
        const HfsTerminal &t = set.terminals[i];
        line("terminal " + std::to_string(t.sectionNumber) + " " + t.BlockTag + " " +
             t.ParameterName + " " + t.Access + " " + std::to_string(t.VcrNumber) + " " +
             std::to_string(t.PairTerminalNumber) + " " + std::to_string(t.Index));
    }
    for (unsigned int i = 0; i < set.vcrUsageCount; ++i)
        line("vcr " + std::to_string(set.vcrUsages[i].sectionNumber) + " " +
             set.vcrUsages[i].PdTag + " " + set.vcrUsages[i].VcrUsage);
    for (unsigned int i = 0; i < set.viewCount; ++i) {
        const HfsView &v = set.views[i];
        std::string params;
        for (unsigned int j = 0; j < v.paramCount; ++j)
            params += std::string(" ") + v.params[j].ParameterName + ":" +
                      std::to_string(v.params[j].DataSize);
        line("view " + std::to_string(v.sectionNumber) + " " + std::to_string(v.ViewType) + " " +
             v.BlockType + params);
    }
    return text;
}

// The numbers behind vcr are those of the section headers, hence 1, 2, 5 and 6 for four entries.
// FIC100 lists its parameters in file order, and RS-1 has none, so its line ends after the view
// indices.
const char kMinimalTables[] =
    "device 1 FT-1 20 BASIC\n"
    "block RS-1 RESOURCE FT-1 400 500 503\n"
    "block FIC100 AI FT-1 1000 2000 2003 PV:7 OUT:8 SP:9 MODEBLK:5\n"
    "terminal 1 FIC100 PV SUB 5 0 300\n"
    "terminal 2 FIC100 OUT PUB 6 0 301\n"
    "vcr 1 FT-1 FM\n"
    "vcr 2 FT-1 ON_DEMAND\n"
    "vcr 5 FT-1 FIC100.PV_SUB\n"
    "vcr 6 FT-1 FIC100.OUT_PUB\n"
    "view 1 1 AI MODEBLK:4 SP:5\n"
    "view 2 2 AI SP:5\n";

// The set is first read as WriteMinimalSet leaves it, then twice more from rewritten files; all
// three readings must give the same tables and no reports.
TEST_F(StageTest, ReadsTheSixFilesAlikeWithCrLfLfAloneAndAByteOrderMark) {
    project.WriteMinimalSet();
    ASSERT_EQ(GetHostFileSet(&set), 0u);
    EXPECT_EQ(Tables(set), kMinimalTables);
    EXPECT_EQ(Reports(), std::vector<std::string>{});

    // The same texts with their lines ended by LF alone, each file behind a
    // byte order mark.
    const char *files[] = {"Device.hfs", "Blkinfo.hfs", "Blkparam.hfs",
                           "Terminal.hfs", "Vcrusage.hfs", "View.hfs"};
    // Every round writes the set anew, so the second one starts from the original texts and not
    // from the files the first one changed.
    for (bool withMark : {false, true}) {
        SCOPED_TRACE(withMark ? "LF and byte order mark" : "LF");
        Restart();
        project.WriteMinimalSet();
        for (const char *file : files) {
            std::string bytes = ReadBack(file);
            std::string lf;
            for (char c : bytes)
                if (c != '\r') lf += c;
            // The three bytes are the UTF-8 byte order mark. They stand directly before the first
            // line, so a reader that did not skip them would see them as part of that line.
            project.WriteRaw(file, (withMark ? "\xEF\xBB\xBF" : "") + lf);
        }
        ASSERT_EQ(GetHostFileSet(&set), 0u);
        EXPECT_EQ(Tables(set), kMinimalTables);
        EXPECT_EQ(Reports(), std::vector<std::string>{});
    }
}

// The path exists but names a file, so a check for existence alone would let it through. The stage
// must end before it opens or allocates anything, with a single error.
TEST_F(StageTest, FolderThatIsNoDirectoryOpensNoFile) {
    project.WriteMinimalSet();
    const std::string file = folder_ + "Device.hfs";
    set.folderPath = file.c_str();
    EXPECT_EQ(GetHostFileSet(&set), 0x20000103u);
    EXPECT_EQ(Reports(), std::vector<std::string>{Err("NO_DIRECTORY")});
    EXPECT_EQ(QZEEnvMallocCalls(), 0u);
}

// Each reader can be called by itself and so has to check its own argument. Eight calls give eight
// errors, one each.
TEST_F(StageTest, NullContextIsInvArgForTheStageAndEveryReader) {
    unsigned int (*const stages[])(HostFileSet *) = {
        GetHostFileSet,   ReadDeviceFile,   ReadBlkinfoFile, ReadBlkparamFile,
        ReadTerminalFile, ReadVcrusageFile, ReadViewFile,    ReadViewParamFile};
    for (auto stage : stages) EXPECT_EQ(stage(nullptr), 0x2000010Au);
    EXPECT_EQ(Reports(), std::vector<std::string>(8, Err("INV_ARG")));
}

// View.hfs is not in this list, because the stage goes on without it; the next test covers that
// case.
TEST_F(StageTest, AFileThatCannotBeOpenedEndsTheStageAfterTheTablesBeforeIt) {
    const char *files[] = {"Device.hfs", "Blkinfo.hfs", "Blkparam.hfs", "Terminal.hfs",
                           "Vcrusage.hfs"};
    for (size_t i = 0; i < 5; ++i) {
        const char *missing = files[i];
        SCOPED_TRACE(missing);
        Restart();
        project.WriteMinimalSet();
        project.MakeFolder(missing);  // a folder of the name is no file either
        // The files behind it would be reported if they were read.
        project.Write("View.hfs", "[View 1]\n");
        EXPECT_EQ(GetHostFileSet(&set), 0x20000107u);
        // Three entries are expected: one that names the file, the error log entry from the
        // readers' source file, and the recorded error with the file's label, which is its name up
        // to the dot.
        std::vector<std::string> reports = Reports();
        ASSERT_EQ(reports.size(), 3u) << JournalText();
        EXPECT_NE(reports[0].find(missing), std::string::npos) << reports[0];
        EXPECT_EQ(reports[1], "LOG src\\LdFunction\\libQZEFbTrns\\GetHostFileSet");
        std::string label(missing, strchr(missing, '.') - missing);
        EXPECT_EQ(reports[2], Err("OPEN_FILE " + label));
        // The tables in front of the file are read and stay for Finish.
        const void *arrays[] = {set.devices, set.blocks, set.blockParams, set.terminals,
                                set.vcrUsages, set.views};
        // With Blkparam.hfs missing i is 2, so devices and blocks are set and the other four
        // arrays are null. The views are null in every round, as no reader behind the missing file
        // may run.
        for (size_t j = 0; j < 6; ++j) EXPECT_EQ(arrays[j] != nullptr, j < i) << j;
        // The folder has to go before the next round, where WriteMinimalSet writes a file of the
        // same name.
        project.Remove(missing);
    }
}

// The stage returns 0 and keeps the tables read before. The warning comes before the recorded
// error, and both follow the two entries that any file that cannot be opened brings.
TEST_F(StageTest, MissingViewFileLeavesTheStageSuccessful) {
    project.WriteMinimalSet();
    project.Remove("View.hfs");
    EXPECT_EQ(GetHostFileSet(&set), 0u);
    EXPECT_EQ(set.viewCount, 0u);
    EXPECT_EQ(set.vcrUsageCount, 4u);
    std::vector<std::string> reports = Reports();
    ASSERT_EQ(reports.size(), 4u) << JournalText();
    EXPECT_EQ(reports[2], Wrn("7710 View file cannot be opened; the blocks have no views"));
    EXPECT_EQ(reports[3], Err("OPEN_FILE View"));
}

// The minimal set allocates in this order: the five flat tables, the views,
// then the two views' parameter lists.
TEST_F(StageTest, FailedAllocationAtEachTableIsNoMemoryAndLeaksNothing) {
    // Row n - 1 describes the allocation that fails in round n. The last two rows are the
    // parameter lists of the views, whose counts are in the views and not in the set, so they have
    // no member to check.
    const struct {
        const char *label;
        unsigned int HostFileSet::*count;
        unsigned int counted;
    } tables[] = {
        {"Device", &HostFileSet::deviceCount, 1},     {"Blkinfo", &HostFileSet::blockCount, 2},
        {"Blkparam", &HostFileSet::blockParamCount, 4}, {"Terminal", &HostFileSet::terminalCount, 2},
        {"Vcrusage", &HostFileSet::vcrUsageCount, 4}, {"View", &HostFileSet::viewCount, 2},
        {"View", nullptr, 0},                          {"View", nullptr, 0},
    };
    project.WriteMinimalSet();
    for (unsigned long n = 1; n <= 8; ++n) {
        SCOPED_TRACE(n);
        Restart();
        QZEEnvFailAllocation(n);
        EXPECT_EQ(GetHostFileSet(&set), 0x20000101u);
        EXPECT_EQ(Reports(), std::vector<std::string>{Err(std::string("NO_MEMORY ") +
                                                          tables[n - 1].label)});
        // The count equals n only if the stage stops at the failed allocation and tries no other.
        EXPECT_EQ(QZEEnvMallocCalls(), n);
        if (tables[n - 1].count != nullptr) {  // the counted number stays, the array is null
            EXPECT_EQ(set.*tables[n - 1].count, tables[n - 1].counted);
        }
        // Allocation 7 was the list of the first view and succeeded, allocation 8 that of the
        // second. The second view keeps its count of 1 with a null list, so code that walks the
        // lists must not go by the count alone.
        if (n == 8) {  // the first view's list was read whole
            EXPECT_EQ(set.views[0].paramCount, 2u);
            EXPECT_EQ(set.views[1].paramCount, 1u);
            EXPECT_EQ(set.views[1].params, nullptr);
        }
        // Finish is called here to check for leaks in each round by itself. Restart or TearDown
        // then calls it again on the same set, so a second call must do no harm.
        Finish(&set);
        EXPECT_EQ(QZEEnvLiveBlocks(), 0u);
    }
}

}  // namespace
