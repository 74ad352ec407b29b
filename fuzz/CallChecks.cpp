// SPDX-License-Identifier: MIT
#include "CallChecks.h"

#include <stdio.h>
#include <string.h>

#include "QZEEnvObserve.h"
#include "QZEFbTrns/QZEFbCodes.h"

namespace {

// A run of bytes counted from the start of a terminal entry. CheckCallerBytes compares these runs
// and CompareOutputs masks them, so one table settles for both which bytes belong to the caller.
struct ByteRange {
    size_t offset;
    size_t length;
    const char *what;
};

// Within one terminal entry: the inputs BlockTag and ParameterName (0 to 47),
// direction and reserved1 (80 to 87), the access descriptors' last two bytes,
// reserved2 (112 to 127).
const ByteRange kTerminalCallerBytes[] = {
    {0, 48, "inputs BlockTag, ParameterName"},
    {80, 8, "direction, reserved1"},
    {102, 2, "readAccess.reserved"},
    {110, 2, "writeAccess.reserved"},
    {112, 16, "reserved2"},
};

struct ErrorName {
    const char *name;
    unsigned int code;
};

// Turns each entry of QZEFB_ERRORS into a row of its name as text and its code, so the table
// follows the error list without a second copy to maintain.
#define QZEFB_ERROR_ROW_(name, code) {#name, code},
const ErrorName kErrorNames[] = {QZEFB_ERRORS(QZEFB_ERROR_ROW_)};
#undef QZEFB_ERROR_ROW_

// Compared over sizeof - 1 characters, because the array also holds the closing NUL, which a
// journal line does not have at that place.
const char kLogPrefix[] = "LOG FbTrns src\\LdFunction\\libQZEFbTrns\\Message ";

// Eight upper-case digits behind "0x", so 10 characters and the NUL fit the buffer. CheckJournal
// compares this text with the code in a journal line, so a change of width or case here makes
// every code mismatch.
std::string Hex(unsigned int value) {
    char text[16];
    snprintf(text, sizeof text, "0x%08X", value);
    return text;
}

bool AllZero(const void *bytes, size_t length) {
    const unsigned char *p = (const unsigned char *)bytes;
    for (size_t i = 0; i < length; ++i)
        if (p[i] != 0) return false;
    return true;
}

// Counts fields from 0 and takes each single space as a separator, so two spaces in a row enclose
// an empty field. In "ERR 9313 a.c 12 0x00000005 NAME" index 4 gives "0x00000005". A line with too
// few fields gives "".
std::string Field(const std::string &line, int index) {
    size_t at = 0;
    for (int i = 0; i < index; ++i) {
        at = line.find(' ', at);
        if (at == std::string::npos) return std::string();
        ++at;
    }
    size_t end = line.find(' ', at);
    return line.substr(at, end == std::string::npos ? std::string::npos : end - at);
}

// ERR <module> <file> <line> 0x<code> <text>: the text.
std::string ErrorText(const std::string &line) {
    // Steps behind five spaces and keeps the rest whole, spaces included, where Field would stop
    // at the next one. A line with fewer than five spaces gives "".
    size_t at = 0;
    for (int i = 0; i < 5 && at != std::string::npos; ++i) {
        at = line.find(' ', at);
        if (at != std::string::npos) ++at;
    }
    return at == std::string::npos ? std::string() : line.substr(at);
}

}  // namespace

void FillRecordPattern(QZEEdtIOMFbusData *record, uint32_t seed) {
    // The state must not be 0, since the shifts and XORs below would then yield zeros for ever.
    // The added constant keeps seed 0 from starting there.
    uint64_t state = seed * 0x9E3779B97F4A7C15ull + 0x2545F4914F6CDD1Dull;
    unsigned char *bytes = (unsigned char *)record;
    for (size_t i = 0; i < sizeof *record; i += sizeof state) {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        // The last step copies just what is left when the size is no multiple of 8: 20 bytes would
        // go as 8, 8 and 4.
        size_t n = sizeof *record - i < sizeof state ? sizeof *record - i : sizeof state;
        memcpy(bytes + i, &state, n);
    }
}

// Compares raw bytes, so even a change behind the NUL of a tag is found. Terminals are numbered
// from 1 in the text, from 0 in the array.
std::string CheckCallerBytes(const QZEEdtIOMFbusData &before, const QZEEdtIOMFbusData &after) {
    if (memcmp(before.reserved, after.reserved, sizeof before.reserved) != 0)
        return "record reserved bytes 1 to 15 changed";
    for (int t = 0; t < QZE_FB_TERMINALS; ++t) {
        const unsigned char *b = (const unsigned char *)&before.terminals[t];
        const unsigned char *a = (const unsigned char *)&after.terminals[t];
        for (const ByteRange &range : kTerminalCallerBytes) {
            if (memcmp(b + range.offset, a + range.offset, range.length) != 0)
                return "terminal " + std::to_string(t + 1) + " " + range.what + " changed";
        }
    }
    return std::string();
}

// Copies the full width of tag and name, not just up to the NUL, so that both calls see identical
// input bytes. Reserved bytes stay as they are in record, which is why CompareOutputs has to mask
// them.
void CopyTerminalInputs(const QZEEdtIOMFbusData &from, QZEEdtIOMFbusData *record) {
    for (int t = 0; t < QZE_FB_TERMINALS; ++t) {
        memcpy(record->terminals[t].BlockTag, from.terminals[t].BlockTag, QZE_FB_TAG_LEN);
        memcpy(record->terminals[t].ParameterName, from.terminals[t].ParameterName, QZE_FB_PARAM_LEN);
        record->terminals[t].direction = from.terminals[t].direction;
    }
}

std::string CompareOutputs(const QZEEdtIOMFbusData &a, const QZEEdtIOMFbusData &b) {
    // b with a's caller bytes equals a when the outputs are equal.
    QZEEdtIOMFbusData *mixed = new QZEEdtIOMFbusData(b);
    memcpy(mixed->reserved, a.reserved, sizeof a.reserved);
    for (int t = 0; t < QZE_FB_TERMINALS; ++t) {
        const unsigned char *from = (const unsigned char *)&a.terminals[t];
        unsigned char *to = (unsigned char *)&mixed->terminals[t];
        for (const ByteRange &range : kTerminalCallerBytes)
            memcpy(to + range.offset, from + range.offset, range.length);
    }
    std::string fault;
    const unsigned char *x = (const unsigned char *)&a, *y = (const unsigned char *)mixed;
    // Stops at the first difference. The number reported is an offset from the start of the whole
    // record, not from a terminal or device.
    for (size_t i = 0; i < sizeof a && fault.empty(); ++i) {
        if (x[i] != y[i])
            fault = "outputs depend on stale bytes of the record: byte " + std::to_string(i) + " differs";
    }
    delete mixed;
    return fault;
}

std::string CheckOutputs(const QZEEdtIOMFbusData &record) {
    if (record.deviceCount > QZE_FB_MAX_DEVICES)
        return "deviceCount " + std::to_string(record.deviceCount) + " above 31";
    // Walks all slots, not just the filled ones, so that stale bytes left behind deviceCount are
    // found. The same pattern repeats below for blocks and VCRs, after their counts have been
    // checked against the capacities.
    for (int d = 0; d < QZE_FB_MAX_DEVICE_SLOTS; ++d) {
        const QZEEdtIOMFbusDevice &device = record.devices[d];
        std::string slot = "device slot " + std::to_string(d);
        if (d >= record.deviceCount) {
            if (!AllZero(&device, sizeof device)) return slot + " behind deviceCount not zero";
            continue;
        }
        if (device.blockCount > QZE_FB_MAX_BLOCKS) return slot + " blockCount above 34";
        if (device.vcrCount > QZE_FB_MAX_VCRS) return slot + " vcrCount above 36";
        if (!AllZero(device.reserved, sizeof device.reserved)) return slot + " reserved not zero";
        for (int k = 0; k < QZE_FB_MAX_BLOCKS; ++k) {
            const QZEEdtIOMFbusFuncBlock &block = device.blocks[k];
            if (k >= device.blockCount) {
                if (!AllZero(&block, sizeof block)) return slot + " block behind blockCount";
                continue;
            }
            // Block numbers start at 1 and have no gaps: the block at index 0 must carry 1, the
            // one at index 33 must carry 34.
            if (block.blockNumber != k + 1) return slot + " blockNumber out of order";
            if (!AllZero(block.reserved1, sizeof block.reserved1) ||
                !AllZero(block.reserved2, sizeof block.reserved2))
                return slot + " block reserved bytes not zero";
        }
        for (int v = 0; v < QZE_FB_MAX_VCRS; ++v) {
            const QZEEdtIOMFbusVcr &vcr = device.vcrs[v];
            if (v >= device.vcrCount) {
                if (!AllZero(&vcr, sizeof vcr)) return slot + " VCR behind vcrCount";
                continue;
            }
            if (!AllZero(vcr.reserved, sizeof vcr.reserved)) return slot + " VCR reserved bytes";
        }
    }
    for (int t = 0; t < QZE_FB_TERMINALS; ++t) {
        const QZEEdtIOMFbusTerminal &terminal = record.terminals[t];
        std::string entry = "terminal " + std::to_string(t + 1);
        if (terminal.accessMethod < 0 || terminal.accessMethod > 7)
            return entry + " accessMethod " + std::to_string(terminal.accessMethod);
        // An empty tag marks the terminal as unused. The access descriptors are tested over 6
        // bytes only, because the 2 bytes behind those are reserved, belong to the caller and may
        // still hold the fill pattern.
        if (terminal.BlockTag[0] == '\0') {
            // Unused: Init cleared the outputs and nothing develops it.
            if (!AllZero(terminal.readbackParameter, sizeof terminal.readbackParameter) ||
                terminal.ViewType != 0 || terminal.accessMethod != 0 ||
                !AllZero(&terminal.readAccess, 6) || !AllZero(&terminal.writeAccess, 6))
                return entry + " is unused but has outputs";
        }
    }
    return std::string();
}

// Accepts only the codes a call may return. Another code of the error table may well stand in the
// journal, but as a result it is a fault.
std::string CheckResult(unsigned int result) {
    switch (result) {
    case QZEFB_OK:
    case QZEFB_E_NO_MEMORY:
    case QZEFB_E_NO_DIRECTORY:
    case QZEFB_E_OPEN_FILE:
    case QZEFB_E_INV_ARG:
        return std::string();
    default:
        return "result " + Hex(result) + " is no code that ends a call";
    }
}

std::vector<std::string> LibraryErrorTexts() {
    std::vector<std::string> texts;
    // The blank at the end of the prefix is part of the match, so a longer module number that
    // begins with 9313 is not taken for this library's.
    for (const std::string &line : Journal())
        if (line.compare(0, 9, "ERR 9313 ") == 0) texts.push_back(ErrorText(line));
    return texts;
}

std::string CheckJournal() {
    std::vector<std::string> lines = Journal();
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string &line = lines[i];
        if (line.compare(0, 4, "MSG ") == 0) {
            // Position 4 is the first character behind "MSG ".
            if (line.compare(4, 4, "WRN:") != 0) return "message without WRN: " + line;
            continue;
        }
        // Passes over other modules' errors and the log entries themselves. A log entry is looked
        // at only from the error line in front of it.
        if (line.compare(0, 9, "ERR 9313 ") != 0) continue;
        std::string text = ErrorText(line);
        // The name is the first word of the text: "READ_FILE Device Address" gives READ_FILE. A
        // text without a space is taken whole.
        std::string name = text.substr(0, text.find(' '));
        std::string code = Field(line, 4);
        const ErrorName *known = nullptr;
        for (const ErrorName &row : kErrorNames)
            if (name == row.name) known = &row;
        if (known == nullptr) return "unknown error name: " + line;
        if (code != Hex(known->code)) return "code does not match its name: " + line;
        // The journal's bound may fall between an error and its log entry.
        const bool cut = i + 1 < lines.size() && lines[i + 1].compare(0, 4, "CUT ") == 0;
        // The bound is tested before the next line is read, so an error on the last line counts as
        // one without its log entry.
        if (!cut && (i + 1 >= lines.size() ||
                     lines[i + 1].compare(0, sizeof kLogPrefix - 1, kLogPrefix) != 0))
            return "error without its log entry: " + line;
    }
    return std::string();
}

std::string CheckCall(unsigned int result, const QZEEdtIOMFbusData &before,
                      const QZEEdtIOMFbusData &after) {
    // The first fault found wins and the later checks are skipped. CheckJournal and the block
    // count see everything since the last reset, so the environment has to be reset just before
    // the call that is checked.
    std::string fault = CheckResult(result);
    if (fault.empty()) fault = CheckCallerBytes(before, after);
    if (fault.empty()) fault = CheckOutputs(after);
    if (fault.empty()) fault = CheckJournal();
    if (fault.empty() && QZEEnvLiveBlocks() != 0)
        fault = std::to_string(QZEEnvLiveBlocks()) + " engineering blocks left alive";
    return fault;
}
