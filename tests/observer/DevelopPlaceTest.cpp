// SPDX-License-Identifier: MIT
// Development's reports name the wired terminal and each host record the
// step got to, with its table position and the place of its section: the
// block, its parameter, the host terminal, the view, the pair terminal, the
// device and the VCR usage, and for the steps over devices the device first.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HostFileFixture.h"
#include "ObserverSupport.h"

namespace {

// The macro turns the list of kinds into a chain of conditionals, one per kind, that ends in "?"
// for a number not in the list. A kind added to the list is named here without an edit.
const char *KindName(int kind) {
#define KIND_NAME(name, number) number == kind ? #name:
    return QZEFB_RECORD_KINDS(KIND_NAME) "?";
#undef KIND_NAME
}

// "NAME tN KIND#index@place ..." of each report.
std::vector<std::string> StepsOf(const std::vector<SeenReport> &reports) {
    std::vector<std::string> steps;
    for (const SeenReport &r : reports) {
        // A report that belongs to no wired terminal shows as t0, as the capacity faults below do.
        std::string step = r.name + " t" + std::to_string(r.terminal);
        for (const QZEFbRecordRef &record : r.records)
            step += std::string(" ") + KindName(record.kind) + "#" + std::to_string(record.index) + "@" +
                    PlaceText(record.at);
        steps.push_back(step);
    }
    return steps;
}

// Five wired terminals fail at different steps, so the records named grow from none, for a tag
// that is in no block, to the device, for a terminal whose VCR is missing.
TEST(DevelopPlaceTest, TerminalFaultsNameTheRecordsTheirStepGotTo) {
    ProjectFolder folder;
    folder.WriteMinimalSet();
    folder.Write("Blkinfo.hfs",
                 "[Block 1]\nBlockTag=RS-1\nBlockType=RESOURCE\nBlockIndex=400\nPdTag=FT-1\n"
                 "View1Index=500\nView2Index=501\nView3Index=502\nView4Index=503\n"
                 "[Block 2]\nBlockTag=fic100\nBlockType=AI\nBlockIndex=1000\nPdTag=FT-1\n"
                 "View1Index=2000\nView2Index=2001\nView3Index=2002\nView4Index=2003\n"
                 "[Block 3]\nBlockTag=ORPHAN\nBlockType=AI\nBlockIndex=3000\nPdTag=NOWHERE\n"
                 "View1Index=1\nView2Index=2\nView3Index=3\nView4Index=4\n");
    folder.Write("Blkparam.hfs",
                 "[Parameter 1]\nBlockTag=FIC100\nParameterName=PV\nParameterIndex=7\n"
                 "[Parameter 2]\nBlockTag=FIC100\nParameterName=OUT\nParameterIndex=8\n"
                 "[Parameter 3]\nBlockTag=FIC100\nParameterName=SP\nParameterIndex=9\n"
                 "[Parameter 4]\nBlockTag=FIC100\nParameterName=MODE_BLK\nParameterIndex=5\n"
                 "[Parameter 5]\nBlockTag=ORPHAN\nParameterName=Q\nParameterIndex=1\n");
    folder.Write("Terminal.hfs",
                 "[Terminal 1]\nBlockTag=FIC100\nParameterName=PV\nAccess=SUB\nVcrNumber=5\n"
                 "PairTerminalNumber=0\nIndex=300\n"
                 "[Terminal 2]\nBlockTag=FIC100\nParameterName=OUT\nAccess=PUB\nVcrNumber=6\n"
                 "PairTerminalNumber=0\nIndex=301\n"
                 "[Terminal 3]\nBlockTag=FIC100\nParameterName=SP\nAccess=SUB\nVcrNumber=9\n"
                 "PairTerminalNumber=0\nIndex=302\n"
                 "[Terminal 4]\nBlockTag=FIC100\nParameterName=MODE_BLK\nAccess=PUB\nVcrNumber=6\n"
                 "PairTerminalNumber=7\nIndex=303\n");
    KeepingObserver keeping;
    RunCall(CALL_OBSERVED, folder.path(),
            Wiring({"1,NOSUCH,PV,in", "2,FIC100,NOPE,in", "3,FIC100,SP,in", "4,FIC100,MODE_BLK,out",
                    "5,ORPHAN,Q,in"}),
            keeping.get());
    const std::string block = "BLOCK#1@Blkinfo.hfs:10:1";
    const std::string sp = block + " BLOCK_PARAM#2@Blkparam.hfs:9:1 HOST_TERMINAL#2@Terminal.hfs:15:1";
    const std::string mode = block + " BLOCK_PARAM#3@Blkparam.hfs:13:1 HOST_TERMINAL#3@Terminal.hfs:22:1";
    const std::string orphan = "BLOCK#2@Blkinfo.hfs:19:1 BLOCK_PARAM#4@Blkparam.hfs:17:1";
    // Order counts as well as content. Terminal 4 names no device because the missing pair stops
    // it before the device is reached; terminal 5 goes on after its device is not found and is
    // reported twice more.
    const std::vector<std::string> expected = {
        "TERMINAL_NO_TAG t1",
        "NO_TAG t1",
        "TERMINAL_NO_PARAM t2 " + block,
        "NO_PARAM t2 " + block,
        "DETAIL t3 " + sp + " VIEW#0@View.hfs:1:1 DEVICE#0@Device.hfs:1:1",
        "NO_VCR t3 " + sp + " VIEW#0@View.hfs:1:1 DEVICE#0@Device.hfs:1:1",
        "DETAIL t4 " + mode + " VIEW#0@View.hfs:1:1",
        "NO_PAIR_TERMINAL t4 " + mode + " VIEW#0@View.hfs:1:1",
        "NO_DEVICE t5 " + orphan,
        "DETAIL t5 " + orphan,
        "NO_ON_DEMAND_VCR t5 " + orphan,
    };
    EXPECT_EQ(StepsOf(keeping.reports), expected);
}

// A fault behind the step that found the terminal's VCR names the VCR usage
// record the VCR came from.
TEST(DevelopPlaceTest, AFaultAfterTheVcrNamesItsUsage) {
    ProjectFolder folder;
    folder.WriteMinimalSet();
    // The reader takes an index of 65000, so the parameter has its record; the value is refused
    // only in development, as INDEX_OVER, once the VCR is known.
    folder.Write("Blkparam.hfs", "[Parameter 1]\nBlockTag=FIC100\nParameterName=PV\nParameterIndex=65000\n");
    KeepingObserver keeping;
    RunCall(CALL_OBSERVED, folder.path(), Wiring({"1,FIC100,PV,in"}), keeping.get());
    // No view stands in this list, as a record is named only when a step has found it.
    const std::string records =
        " BLOCK#1@Blkinfo.hfs:10:1 BLOCK_PARAM#0@Blkparam.hfs:1:1 HOST_TERMINAL#0@Terminal.hfs:1:1"
        " DEVICE#0@Device.hfs:1:1 VCR_USAGE#2@Vcrusage.hfs:7:1";
    EXPECT_EQ(StepsOf(keeping.reports),
              (std::vector<std::string>{"DETAIL t1" + records, "INDEX_OVER t1" + records}));
}

// Records beyond the record's capacities: the 32nd device, the 35th block
// of a device, its 37th VCR.
TEST(DevelopPlaceTest, CapacityFaultsNameTheDeviceAndTheRecordLeftOut) {
    // Each count is one past what the record holds, 31 devices, 34 blocks and 36 VCRs, so each
    // kind has exactly one record left out.
    std::string device, blkinfo, vcrusage;
    for (int d = 1; d <= 32; ++d)
        device += "[Device " + std::to_string(d) + "]\nPdTag=FT-" + std::to_string(d) +
                  "\nNodeAddress=" + std::to_string(d) + "\nDeviceClass=BASIC\n";
    for (int b = 1; b <= 35; ++b)
        blkinfo += "[Block " + std::to_string(b) + "]\nBlockTag=B-" + std::to_string(b) +
                   "\nBlockType=AI\nBlockIndex=" + std::to_string(b) +
                   "\nPdTag=FT-1\nView1Index=1\nView2Index=2\nView3Index=3\nView4Index=4\n";
    for (int v = 1; v <= 37; ++v)
        vcrusage += "[VCR Usage " + std::to_string(v) + "]\nPdTag=FT-1\nVcrUsage=FM\n";
    ProjectFolder folder;
    folder.WriteMinimalSet();
    folder.Write("Device.hfs", device);
    folder.Write("Blkinfo.hfs", blkinfo);
    folder.Write("Vcrusage.hfs", vcrusage);
    KeepingObserver keeping;
    // With no wiring there is no terminal to develop, so the reports come from the steps over
    // devices alone.
    RunCall(CALL_OBSERVED, folder.path(), {}, keeping.get());
    const std::string lastDevice = "DEVICE#31@Device.hfs:125:1";
    const std::string lastBlock = "DEVICE#0@Device.hfs:1:1 BLOCK#34@Blkinfo.hfs:307:1";
    const std::string lastVcr = "DEVICE#0@Device.hfs:1:1 VCR_USAGE#36@Vcrusage.hfs:109:1";
    const std::vector<std::string> expected = {
        "DEVICE_OVER t0 " + lastDevice,  "DEVICE_OVER t0 " + lastDevice,
        "BLOCK_OVER t0 " + lastBlock,    "BLOCK_DROPPED t0 " + lastBlock,
        "BLOCK_OVER t0 " + lastBlock,    "VCR_OVER t0 " + lastVcr,
        "VCR_OVER t0 " + lastVcr,
    };
    EXPECT_EQ(StepsOf(keeping.reports), expected);
}

}  // namespace
