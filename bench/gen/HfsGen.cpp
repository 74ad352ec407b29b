// SPDX-License-Identifier: MIT
// The generator. Everything follows from the options by arithmetic: no clock,
// no random source, so a scale names one set of bytes.
#include "HfsGen.h"

#include <stdarg.h>
#include <stdio.h>

#include <filesystem>
#include <fstream>

namespace {

// Builds six host files as text in memory and, in a separate step, writes them to a project's Hfs
// folder. HfsGenerate first lays out one list of blocks, device by device, and hands it or the
// device count to one writer per file; each writer appends to its own string. Names and indices
// agree between the files because DeviceTag, BlockTag and the table kBlockKinds supply them, with
// a block's position in its device as the key. HfsGenWrite pairs kFileNames with the set's files
// by index, so this list must keep the order of the HFSGEN_ constants.
const char *const kFileNames[HFSGEN_FILE_COUNT] = {
    "Device.hfs", "Blkinfo.hfs", "Blkparam.hfs", "Terminal.hfs", "Vcrusage.hfs", "View.hfs",
};

const unsigned int kDevicesPerScale = 31;  // a full segment
// WriteVcrUsages spells out usages 1 to 7 and gives the AO's to whatever follows, so a larger
// count needs new cases there.
const unsigned int kVcrsPerDevice = 8;
const unsigned int kViewTypes = 4;

// Parameter names as the block profiles have them; a block takes the first n.
const char *const kParamNames[] = {
    "ST_REV",    "TAG_DESC",  "STRATEGY",   "ALERT_KEY", "MODE_BLK",   "BLOCK_ERR", "PV",
    "SP",        "OUT",       "SIMULATE",   "XD_SCALE",  "OUT_SCALE",  "GRANT_DENY", "IO_OPTS",
    "STATUS_OPTS", "CHANNEL", "L_TYPE",     "LOW_CUT",   "PV_FTIME",   "FIELD_VAL", "UPDATE_EVT",
    "BLOCK_ALM", "ALARM_SUM", "ACK_OPTION", "ALARM_HYS", "HI_HI_PRI",  "HI_HI_LIM", "HI_PRI",
    "HI_LIM",    "LO_PRI",    "LO_LIM",     "LO_LO_PRI", "LO_LO_LIM",  "HI_HI_ALM", "HI_ALM",
    "LO_ALM",    "LO_LO_ALM", "CAS_IN",     "BKCAL_OUT", "BKCAL_IN",   "RCAS_IN",   "ROUT_IN",
    "SHED_OPT",  "RCAS_OUT",  "ROUT_OUT",   "TRK_SCALE", "TRK_IN_D",   "TRK_VAL",   "FF_VAL",
    "FF_SCALE",  "FF_GAIN",
};
// 51 names; the params of a block kind must not exceed it. PID takes them all.
const unsigned int kParamNameCount = sizeof kParamNames / sizeof kParamNames[0];

// The blocks of every device, in this order.
struct BlockKind {
    const char *prefix;
    const char *type;
    unsigned int params;          // the first n of kParamNames
    const char *terminalParam;    // host terminal, or null
    const char *access;
    unsigned int vcr;             // device VCR of the terminal
};
// The row number is the block's position, which WriteVcrUsages, WriteViewHeader and Wiring use as
// a literal, so moving a row changes what they refer to. The AO must also stay right behind the
// PID, because the PID's terminal names the next one as its pair.
const BlockKind kBlockKinds[] = {
    {"RS", "RESOURCE", 30, nullptr, nullptr, 0},
    {"TB", "TRANSDUCER", 34, nullptr, nullptr, 0},
    {"AI", "AI", 38, "OUT", "PUB", 5},
    {"AI", "AI", 38, "OUT", "PUB", 6},
    {"PID", "PID", 51, "BKCAL_OUT", "PUB", 7},
    {"AO", "AO", 44, "CAS_IN", "SUB", 8},
};
const unsigned int kBlocksPerDevice = sizeof kBlockKinds / sizeof kBlockKinds[0];

// Parameters per view type: VIEW1 dynamic, VIEW2 static, VIEW3 all dynamic,
// VIEW4 other static.
const unsigned int kViewParams[kViewTypes] = {6, 5, 9, 4};

// Appends to a string that it does not own; the string must outlive it.
class Text {
public:
    explicit Text(std::string *out) : out_(out) {}
    // One line, CR LF appended.
    void Line(const char *format, ...) __attribute__((format(printf, 2, 3))) {
        char buffer[256];
        va_list args;
        va_start(args, format);
        int n = vsnprintf(buffer, sizeof buffer, format, args);
        va_end(args);
        // vsnprintf returns the length that the whole line would have had, so a line above 255
        // characters is cut there instead of reading past the buffer. CR LF follows in either
        // case.
        if (n > 0) out_->append(buffer, (size_t)n < sizeof buffer ? (size_t)n : sizeof buffer - 1);
        out_->append("\r\n");
    }

    void Blank() { out_->append("\r\n"); }

private:
    std::string *out_;
};

struct Block {
    unsigned int device;
    unsigned int position;        // within the device
    // Kept here rather than made anew by each writer, since a fault may have lengthened it.
    std::string tag;
};

// Takes the device counted from 0 and names it from 1: device 0 is FT-0001. Four digits are a
// minimum, so larger numbers just grow longer.
std::string DeviceTag(unsigned int device) {
    char tag[32];
    snprintf(tag, sizeof tag, "FT-%04u", device + 1);
    return tag;
}

// The closing letter comes from the position and keeps the two AI blocks of a device apart: device
// 0 has AI0001C and AI0001D.
std::string BlockTag(unsigned int device, unsigned int position) {
    char tag[32];
    snprintf(tag, sizeof tag, "%s%04u%c", kBlockKinds[position].prefix, device + 1,
             (char)('A' + position));
    return tag;
}

// Faults at fixed strides, so that every shape holds some once it is big enough.
bool Every(bool on, unsigned int i, unsigned int stride) { return on && i % stride == stride - 1; }

void WriteDevices(const HfsGenOptions &o, unsigned int devices, std::string *out) {
    Text t(out);
    t.Line("; Device list of the segment");
    t.Line("[Device 0]");
    t.Line("PdTag=HOST-IF");
    t.Line("DeviceClass=HOSTINTERFACE");
    for (unsigned int d = 0; d < devices; ++d) {
        t.Line("[Device %u]", d + 1);
        t.Line("PdTag=%s", DeviceTag(d).c_str());
        t.Line("DeviceID=0011223344556677-%04u", d + 1);
        // Addresses run from 0x14 to 0xF3 and start over after 224 devices. With faults the 13th
        // device, FT-0013, is the first to lack one.
        if (!Every(o.faults, d, 13)) t.Line("NodeAddress=0x%X", 0x14 + d % 0xE0);
        t.Line("DeviceClass=%s", d % 4 == 0 ? "LINKMASTER" : "BASIC");
        t.Blank();
    }
}

void WriteBlocks(const HfsGenOptions &o, const std::vector<Block> &blocks, std::string *out) {
    Text t(out);
    t.Line("; Function blocks");
    for (unsigned int i = 0; i < blocks.size(); ++i) {
        const Block &b = blocks[i];
        // Blocks lie 0x200 apart and their views at 0x101 to 0x104 above the block, so no two
        // indices meet within a device. Position 2 gives 0x500, its views 0x601 to 0x604.
        const unsigned int index = 0x100 + b.position * 0x200;
        t.Line("[Block %u]", i + 1);
        t.Line("BlockTag=%s", b.tag.c_str());
        t.Line("BlockType=%s", kBlockKinds[b.position].type);
        t.Line("BlockIndex=%u", index);
        t.Line("PdTag=%s", DeviceTag(b.device).c_str());
        for (unsigned int v = 1; v <= kViewTypes; ++v) {
            // Only the VIEW3 index is left out, first for the 41st block; the other three stay.
            if (v == 3 && Every(o.faults, i, 41)) continue;
            t.Line("View%uIndex=%u", v, index + 0x100 + v);
        }
        t.Blank();
    }
}

void WriteParam(Text &t, unsigned int n, const std::string &tag, unsigned int p, bool faults) {
    t.Line("[Parameter %u]", n);
    // n counts from 1, so the first unknown block tag is in section 112 and the first missing
    // index, below, in section 96.
    if (Every(faults, n, 113)) {
        t.Line("BlockTag=NOSUCH%u", n);
    } else {
        t.Line("BlockTag=%s", tag.c_str());
    }
    t.Line("ParameterName=%s", kParamNames[p]);
    if (!Every(faults, n, 97)) t.Line("ParameterIndex=%u", p + 1);
    t.Line("DataType=%u", 5 + p % 7);
}

void WriteParams(const HfsGenOptions &o, const std::vector<Block> &blocks, std::string *out) {
    Text t(out);
    t.Line("; Block parameters");
    unsigned int n = 0;
    // Both orders write the same parameters, but number them differently, so the faults fall on
    // other parameters.
    if (o.interleaved) {
        // The p-th parameter of every block, then the next: each parameter's
        // block differs from the one before it.
        for (unsigned int p = 0; p < kParamNameCount; ++p) {
            for (const Block &b : blocks) {
                // Blocks with short lists drop out as p grows; from p = 44 on only the PIDs are
                // left.
                if (p < kBlockKinds[b.position].params) WriteParam(t, ++n, b.tag, p, o.faults);
            }
        }
        return;
    }
    for (const Block &b : blocks) {
        for (unsigned int p = 0; p < kBlockKinds[b.position].params; ++p) {
            WriteParam(t, ++n, b.tag, p, o.faults);
        }
    }
}

// Each device adds four terminals, those of positions 2 to 5. The first device's PID is thus
// terminal 3 and names terminal 4, its AO, as its pair.
void WriteTerminals(const HfsGenOptions &o, const std::vector<Block> &blocks, std::string *out) {
    Text t(out);
    t.Line("; Host terminals");
    unsigned int n = 0;
    for (const Block &b : blocks) {
        const BlockKind &kind = kBlockKinds[b.position];
        if (kind.terminalParam == nullptr) continue;
        // Counted after the skip, so that the numbers have no gaps and n + 1 is the terminal
        // written next.
        ++n;
        t.Line("[Terminal %u]", n);
        t.Line("BlockTag=%s", b.tag.c_str());
        t.Line("ParameterName=%s", kind.terminalParam);
        if (!Every(o.faults, n, 29)) t.Line("Access=%s", kind.access);
        t.Line("VcrNumber=%u", kind.vcr);
        // The PID's read-back goes through the AO's terminal, written next.
        t.Line("PairTerminalNumber=%u", kind.vcr == 7 ? (n + 1) & 0xFF : 0);
        t.Line("Index=%u", 0x300 + n % 0x100);
    }
}

void WriteVcrUsages(const HfsGenOptions &o, unsigned int devices, std::string *out) {
    Text t(out);
    t.Line("; VCR usage");
    unsigned int n = 0;
    for (unsigned int d = 0; d < devices; ++d) {
        // v starts over with each device, so section headings repeat and PdTag tells them apart; n
        // runs on through all devices and only places the faults. The first is n = 30, usage 7 of
        // the fourth device.
        for (unsigned int v = 1; v <= kVcrsPerDevice; ++v, ++n) {
            t.Line("[VCR Usage %u]", v);
            if (!Every(o.faults, n, 31)) t.Line("PdTag=%s", DeviceTag(d).c_str());
            switch (v) {
            case 1: t.Line("VcrUsage=FM"); break;
            case 2: t.Line("VcrUsage=ALERT_ACK"); break;
            case 3: t.Line("VcrUsage=ON_DEMAND"); break;
            case 4: t.Line("VcrUsage=TREND"); break;
            // Usages 5 to 8 must match the vcr column of kBlockKinds for positions 2 to 5. The
            // tags come from BlockTag, without the ending that a fault may add.
            case 5: t.Line("VcrUsage=%s.OUT_PUB", BlockTag(d, 2).c_str()); break;
            case 6: t.Line("VcrUsage=%s.OUT_PUB", BlockTag(d, 3).c_str()); break;
            case 7: t.Line("VcrUsage=%s.BKCAL_PUB", BlockTag(d, 4).c_str()); break;
            default: t.Line("VcrUsage=%s.CASIN_SUB", BlockTag(d, 5).c_str()); break;
            }
        }
    }
}

// One view of one block, with the number its header carries.
struct View {
    unsigned int number;
    unsigned int type;            // 1 to 4
    // Points into the block list of HfsGenerate, which must not change while the views are
    // written.
    const Block *block;
    bool writesParams;            // false for a repeated number: the first one's serve
};

// i is the view's place in the list, not its number, so repeated numbers do not shift the faults.
void WriteViewHeader(const HfsGenOptions &o, unsigned int i, const View &v, Text &t) {
    const Block &b = *v.block;
    t.Line("[View %u]", v.number);
    // Position 3 is the device's second AI block; its views are marked as in VIEW1_2.
    if (b.position == 3) {
        t.Line("ViewType=VIEW%u_%u", v.type, 2u);
    } else {
        t.Line("ViewType=VIEW%u", v.type);
    }
    if (i % 7 == 3) {
        // A view may name its block in any case.
        std::string lower = b.tag;
        for (char &c : lower) c = (c >= 'A' && c <= 'Z') ? (char)(c - 'A' + 'a') : c;
        t.Line("BlockTag=%s", lower.c_str());
    } else {
        t.Line("BlockTag=%s", b.tag.c_str());
    }
    t.Line("PdTag=%s", DeviceTag(b.device).c_str());
    if (!Every(o.faults, i, 37)) t.Line("BlockType=%s", kBlockKinds[b.position].type);
}

void WriteViewParams(const HfsGenOptions &o, unsigned int i, const View &v, Text &t) {
    const unsigned int params = kBlockKinds[v.block->position].params;
    for (unsigned int m = 0; m < kViewParams[v.type - 1]; ++m) {
        // The remainder keeps p within the parameters that the block has in Blkparam.hfs. A name
        // can come twice in a view: VIEW3 of a RESOURCE block, with 30 parameters, takes 9, 14,
        // 19, 24, 29, 4 and then 9 again.
        const unsigned int p = (m * 5 + v.type * 3) % params;
        t.Line("[View %u Parameter %u]", v.number, m + 1);
        t.Line("ParameterName=%s", kParamNames[p]);
        // Only a view's second parameter can lose its size, first in the view at i = 22. The size,
        // 1 to 11, depends on p alone, so a parameter has the same size in every view.
        if (!(m == 1 && Every(o.faults, i, 23))) t.Line("DataSize=%u", 1 + (p * 3) % 11);
        t.Line("DataType=%u", 5 + p % 7);
    }
}

void WriteViews(const HfsGenOptions &o, const std::vector<Block> &blocks, std::string *out) {
    std::vector<View> views;
    views.reserve(blocks.size() * kViewTypes);
    unsigned int number = 0;
    for (unsigned int i = 0; i < blocks.size(); ++i) {
        for (unsigned int type = 1; type <= kViewTypes; ++type) {
            // VIEW4 of every third block takes the number of the same block's VIEW3: the first
            // block's views are 1, 2, 3, 3 and the next block starts at 4.
            const bool repeat = o.repeatedViews && type == 4 && i % 3 == 0;
            views.push_back({repeat ? number : ++number, type, &blocks[i], !repeat});
        }
    }
    Text t(out);
    t.Line("; Views");
    // Here all parameter sections precede the first view header. Both passes use the same i, so
    // the faults stay on the same views.
    if (o.paramsFirst) {
        for (unsigned int i = 0; i < views.size(); ++i) {
            if (views[i].writesParams) WriteViewParams(o, i, views[i], t);
        }
        for (unsigned int i = 0; i < views.size(); ++i) WriteViewHeader(o, i, views[i], t);
        return;
    }
    for (unsigned int i = 0; i < views.size(); ++i) {
        WriteViewHeader(o, i, views[i], t);
        if (views[i].writesParams) WriteViewParams(o, i, views[i], t);
    }
}

// 32 terminals spread over the devices the record takes, of every kind.
std::vector<HfsGenWire> Wiring(unsigned int devices) {
    struct Pick {
        unsigned int position;
        const char *param;
        int direction;
        bool lower;
    };
    static const Pick kPicks[] = {
        {2, "OUT", 2, false},      {5, "CAS_IN", 1, false},   {3, "PV", 1, true},
        {4, "SP", 2, false},       {4, "BKCAL_OUT", 2, false}, {1, "XD_SCALE", 1, false},
        {0, "MODE_BLK", 2, true},  {2, "out_scale", 1, false},
    };
    std::vector<HfsGenWire> wiring;
    // No more than the first 31 devices are wired, whatever the scale.
    const unsigned int developed = devices < kDevicesPerScale ? devices : kDevicesPerScale;
    for (unsigned int t = 0; t < 32; ++t) {
        const Pick &pick = kPicks[t % 8];
        // With 31 devices, t = 0 and 1 both fall on device 0, t = 2 on device 1 and t = 31 on
        // device 30, so each device is wired at least once.
        std::string tag = BlockTag(t * developed / 32, pick.position);
        if (pick.lower) {
            for (char &c : tag) c = (c >= 'A' && c <= 'Z') ? (char)(c - 'A' + 'a') : c;
        }
        wiring.push_back({tag, pick.param, pick.direction});
    }
    return wiring;
}

}  // namespace

size_t HfsGenSet::TotalBytes() const {
    size_t total = 0;
    for (const std::string &file : files) total += file.size();
    return total;
}

// An index out of range gives an empty string, never null.
const char *HfsGenFileName(int index) {
    return index >= 0 && index < HFSGEN_FILE_COUNT ? kFileNames[index] : "";
}

HfsGenSet HfsGenerate(const HfsGenOptions &options) {
    const unsigned int scale = options.scale == 0 ? 1 : options.scale;
    const unsigned int devices = kDevicesPerScale * scale;
    std::vector<Block> blocks;
    blocks.reserve((size_t)devices * kBlocksPerDevice);
    for (unsigned int d = 0; d < devices; ++d) {
        for (unsigned int b = 0; b < kBlocksPerDevice; ++b) {
            // Lengthened before the block is stored, so Blkinfo, Blkparam, Terminal and View carry
            // the same long tag. The first is the 59th block: PID0010E becomes 20 characters long.
            std::string tag = BlockTag(d, b);
            // Now and then a tag above the 16 characters that the record holds.
            if (Every(options.faults, d * kBlocksPerDevice + b, 59)) tag += "-LONGTAGNAME";
            blocks.push_back({d, b, tag});
        }
    }
    HfsGenSet set;
    WriteDevices(options, devices, &set.files[HFSGEN_DEVICE]);
    WriteBlocks(options, blocks, &set.files[HFSGEN_BLKINFO]);
    WriteParams(options, blocks, &set.files[HFSGEN_BLKPARAM]);
    WriteTerminals(options, blocks, &set.files[HFSGEN_TERMINAL]);
    WriteVcrUsages(options, devices, &set.files[HFSGEN_VCRUSAGE]);
    WriteViews(options, blocks, &set.files[HFSGEN_VIEW]);
    set.wiring = Wiring(devices);
    return set;
}

// Stops at the first failure and leaves the files already written. error may be null.
bool HfsGenWrite(const HfsGenSet &set, const std::string &projectFolder, std::string *error) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path hfs = fs::path(projectFolder) / "Hfs";
    fs::create_directories(hfs, ec);
    if (ec) {
        if (error != nullptr) *error = hfs.string() + ": " + ec.message();
        return false;
    }
    for (int i = 0; i < HFSGEN_FILE_COUNT; ++i) {
        const fs::path path = hfs / kFileNames[i];
        // Binary mode keeps the CR LF of the text as it is on any platform.
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(set.files[i].data(), (std::streamsize)set.files[i].size());
        out.close();
        // Tested after close, so that a failed open, write or final flush all show here.
        if (!out) {
            if (error != nullptr) *error = path.string() + ": cannot write";
            return false;
        }
    }
    return true;
}
