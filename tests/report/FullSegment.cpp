// SPDX-License-Identifier: MIT
#include "FullSegment.h"

#include <ctype.h>
#include <stdio.h>

namespace {

// Builds the text of six host files for a made-up segment and, alongside it, the wiring arguments
// and the routes that a record of it has to show. Small helpers derive tags, block types and
// profiles from device and block numbers counted from 0, so files, arguments and expectations
// follow the same formulas. WriteFullSegment first lists the devices with their blocks, parameters
// and VCRs, then walks the terminals, and writes the folder at the end.
const unsigned int kDevices = 31;
const unsigned int kBlocks = 34;       // a resource, a transducer, 32 function blocks
const unsigned int kTerminals = 32;
// Wider than the highest parameter index in kProfiles, 31, so a block index plus a parameter index
// stays below the next block: block 2 starts at 456, block 3 at 556.
const unsigned int kBlockIndexStep = 100;
const unsigned int kFirstBlockIndex = 256;
const unsigned int kFirstViewIndex = 20000;

// The function blocks cycle through these types.
const char *const kFunctionTypes[] = {"AI", "PID", "AO"};
const unsigned int kFunctionTypeCount = 3;

struct Parameter {
    const char *name;
    unsigned int index;
};

struct BlockProfile {
    const char *type;
    // Entries left out are zeroed, so a null name ends a shorter list; AI and PID fill all five
    // and have no such end.
    Parameter parameters[5];
};

// A parameter that kWireKinds names, and BKCAL_OUT for the pair, has to stand under its block type
// here, or Blkparam.hfs would lack it.
const BlockProfile kProfiles[] = {
    {"RESOURCE", {{"ST_REV", 1}, {"MODE_BLK", 5}}},
    {"TRANSDUCER", {{"ST_REV", 1}, {"MODE_BLK", 5}, {"PRIMARY_VALUE", 14}}},
    {"AI", {{"ST_REV", 1}, {"MODE_BLK", 5}, {"PV", 7}, {"OUT", 8}, {"XD_SCALE", 10}}},
    {"PID", {{"MODE_BLK", 5}, {"SP", 8}, {"CAS_IN", 18}, {"SP_HI_LIM", 21}, {"BKCAL_OUT", 31}}},
    {"AO", {{"MODE_BLK", 5}, {"SP", 8}, {"OUT", 9}, {"CAS_IN", 17}}},
};

// The VCRs of every device, by number; the subscriber and publisher VCRs
// carry the host terminals below.
enum { VCR_FM = 1, VCR_ALERT = 2, VCR_ON_DEMAND = 3, VCR_AI_OUT = 4, VCR_AO_CAS_IN = 5,
       VCR_PID_BKCAL_OUT = 6, VCR_PID_CAS_IN = 7 };

// What a wired terminal reaches, and the access method the library gives it:
// through a SUB or PUB host terminal, a view of type 1 to 4, or neither.
struct WireKind {
    const char *type;
    const char *parameter;
    const char *direction;
    int accessMethod;
};
// The methods must agree with kViews: an input gets 4 both in VIEW1 and in no view, an output gets
// 5 both in VIEW3 and in no view.
const WireKind kWireKinds[] = {
    {"AI", "OUT", "in", 1},         // SUB host terminal
    {"AO", "CAS_IN", "out", 2},     // PUB host terminal, no pair
    {"PID", "CAS_IN", "out", 3},    // PUB host terminal with its BKCAL_OUT pair
    {"AI", "PV", "in", 4},          // in VIEW1
    {"AO", "SP", "out", 5},         // in no view
    {"AI", "XD_SCALE", "in", 6},    // in VIEW2
    {"PID", "SP_HI_LIM", "out", 7}, // in VIEW4
    {"AI", "MODE_BLK", "in", 4},    // in no view
    {"PID", "SP", "out", 5},        // in VIEW3
};
const unsigned int kWireKindCount = sizeof kWireKinds / sizeof kWireKinds[0];

// Takes at most two unsigned values; a format with one conversion ignores b. Longer results are
// cut to 63 characters, so tags are joined on outside.
std::string Format(const char *format, unsigned int a, unsigned int b = 0) {
    char text[64];
    snprintf(text, sizeof text, format, a, b);
    return text;
}

std::string PdTag(unsigned int d) { return Format("DEV-%02u", d + 1); }

const char *BlockType(unsigned int b) {
    if (b == 0) return "RESOURCE";
    if (b == 1) return "TRANSDUCER";
    return kFunctionTypes[(b - 2) % kFunctionTypeCount];
}

std::string BlockTag(unsigned int d, unsigned int b) {
    if (b < 2) return Format(b == 0 ? "RB%02u" : "TB%02u", d + 1);
    // The number after the dash counts function blocks from 1: device 0 has AI01-01 for block 2,
    // PID01-02 for block 3 and AO01-03 for block 4.
    return std::string(BlockType(b)) + Format("%02u-%02u", d + 1, b - 1);
}

const BlockProfile &ProfileOf(const char *type) {
    for (const BlockProfile &profile : kProfiles)
        if (std::string(profile.type) == type) return profile;
    // An unknown type gets the RESOURCE profile, so a new function type needs its own entry in
    // kProfiles.
    return kProfiles[0];
}

// The n-th block of a type in a device (from 0), wrapping round its blocks.
unsigned int NthBlockOf(const char *type, unsigned int n) {
    std::vector<unsigned int> blocks;
    for (unsigned int b = 2; b < kBlocks; ++b)
        if (std::string(BlockType(b)) == type) blocks.push_back(b);
    // The type must be one of kFunctionTypes, as an empty list would mean a division by zero.
    // There are 11 AI blocks, so n = 9 gives block 29 and n = 11 gives block 2 again.
    return blocks[n % blocks.size()];
}

const char kViews[] =
    "[View 1]\nViewType=VIEW1\nBlockType=AI\n\n"
    "[View 1 Parameter 1]\nParameterName=ST_REV\nDataSize=2\n\n"
    "[View 1 Parameter 2]\nParameterName=PV\nDataSize=5\n\n"
    "[View 2]\nViewType=VIEW2\nBlockType=AI\n\n"
    "[View 2 Parameter 1]\nParameterName=ST_REV\nDataSize=2\n\n"
    "[View 2 Parameter 2]\nParameterName=XD_SCALE\nDataSize=11\n\n"
    "[View 3]\nViewType=VIEW3\nBlockType=PID\n\n"
    "[View 3 Parameter 1]\nParameterName=MODE_BLK\nDataSize=4\n\n"
    "[View 3 Parameter 2]\nParameterName=SP\nDataSize=5\n\n"
    "[View 4]\nViewType=VIEW4\nBlockType=PID\n\n"
    "[View 4 Parameter 1]\nParameterName=ST_REV\nDataSize=2\n\n"
    "[View 4 Parameter 2]\nParameterName=SP_HI_LIM\nDataSize=4\n\n";

const unsigned int kFirstHostIndex = 0x8000;

std::string HostTerminal(unsigned int section, const std::string &tag, const std::string &parameter,
                         const char *access, unsigned int vcr, unsigned int pair) {
    return Format("[Terminal %u]\nBlockTag=", section) + tag + "\nParameterName=" + parameter +
           "\nAccess=" + access + Format("\nVcrNumber=%u\nPairTerminalNumber=%u\n", vcr, pair) +
           Format("Index=%u\n\n", kFirstHostIndex + section);
}

}  // namespace

FullSegment WriteFullSegment(const ProjectFolder &folder) {
    std::string devices, blocks, params, vcrs;
    // These counters run on across devices, so section numbers stay unique in their file: the
    // second device's first block is [Block 35].
    unsigned int blockSection = 0, paramSection = 0;
    for (unsigned int d = 0; d < kDevices; ++d) {
        devices += Format("[Device %u]\nPdTag=", d + 1) + PdTag(d) +
                   Format("\nNodeAddress=%u\nDeviceClass=BASIC\n\n", 0x14 + d);
        for (unsigned int b = 0; b < kBlocks; ++b) {
            std::string tag = BlockTag(d, b);
            // Each block takes four view indexes in a row. Device 1, block 0 gets 20000 + 34 * 4 =
            // 20136 to 20139.
            unsigned int view = kFirstViewIndex + (d * kBlocks + b) * 4;
            blocks += Format("[Block %u]\nBlockTag=", ++blockSection) + tag + "\nBlockType=" +
                      BlockType(b) + Format("\nBlockIndex=%u\nPdTag=", kFirstBlockIndex + b * kBlockIndexStep) +
                      PdTag(d) + Format("\nView1Index=%u\nView2Index=%u\n", view, view + 1) +
                      Format("View3Index=%u\nView4Index=%u\n\n", view + 2, view + 3);
            for (const Parameter &p : ProfileOf(BlockType(b)).parameters) {
                if (p.name == nullptr) break;
                params += Format("[Parameter %u]\nBlockTag=", ++paramSection) + tag +
                          "\nParameterName=" + p.name + Format("\nParameterIndex=%u\n\n", p.index);
            }
        }
        // The order must follow the VCR enum, because the position plus 1 becomes the section
        // number that host terminals refer to. Those numbers start again at 1 in each device;
        // PdTag tells the sections apart.
        const std::string usages[] = {"FM", "ALERT_ACK", "ON_DEMAND", BlockTag(d, NthBlockOf("AI", 0)) + ".OUT_SUB",
                                      BlockTag(d, NthBlockOf("AO", 0)) + ".CASIN_PUB",
                                      BlockTag(d, NthBlockOf("PID", 0)) + ".BKCALOUT_SUB",
                                      BlockTag(d, NthBlockOf("PID", 0)) + ".CASIN_PUB"};
        for (unsigned int v = 0; v < sizeof usages / sizeof usages[0]; ++v)
            vcrs += Format("[VCR Usage %u]\nPdTag=", v + 1) + PdTag(d) + "\nVcrUsage=" + usages[v] + "\n\n";
    }

    // Host terminals only for the wired blocks, so that each pair number
    // names one section.
    FullSegment segment;
    std::string terminals;
    unsigned int terminalSection = 0;
    for (unsigned int t = 1; t <= kTerminals; ++t) {
        const WireKind &kind = kWireKinds[(t - 1) % kWireKindCount];
        // With 32 terminals on 31 devices, each device gets one and terminal 32 comes back to the
        // first, on AO01-06.
        unsigned int d = (t - 1) % kDevices;
        std::string tag = BlockTag(d, NthBlockOf(kind.type, t - 1));
        std::string parameter = kind.parameter;
        std::string wiredTag = tag;   // now and then in small letters, as callers write them
        if (t % 4 == 0)
            for (char &c : wiredTag) c = (char)tolower((unsigned char)c);
        segment.terminals.push_back(Format("%u,", t) + wiredTag + "," + parameter + "," + kind.direction);
        // The route keeps the tag as Blkinfo.hfs spells it. Terminal 4 is wired as
        // "4,ai04-10,PV,in", yet its route must name AI04-10.
        segment.routes.push_back({t, kind.accessMethod, PdTag(d), tag});
        if (kind.accessMethod == 1) {
            terminals += HostTerminal(++terminalSection, tag, parameter, "SUB", VCR_AI_OUT, 0);
        } else if (kind.accessMethod == 2) {
            terminals += HostTerminal(++terminalSection, tag, parameter, "PUB", VCR_AO_CAS_IN, 0);
        } else if (kind.accessMethod == 3) {
            // The BKCAL_OUT section is numbered first so that the CAS_IN section can name it as
            // its pair. For terminal 3 these are sections 3 and 4, and section 4 carries pair
            // number 3.
            unsigned int pair = ++terminalSection;
            terminals += HostTerminal(pair, tag, "BKCAL_OUT", "SUB", VCR_PID_BKCAL_OUT, 0);
            terminals += HostTerminal(++terminalSection, tag, parameter, "PUB", VCR_PID_CAS_IN, pair);
        }
    }
    folder.Write("Device.hfs", devices);
    folder.Write("Blkinfo.hfs", blocks);
    folder.Write("Blkparam.hfs", params);
    folder.Write("Terminal.hfs", terminals);
    folder.Write("Vcrusage.hfs", vcrs);
    folder.Write("View.hfs", kViews);
    return segment;
}
