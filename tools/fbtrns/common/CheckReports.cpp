// SPDX-License-Identifier: MIT
#include "CheckReports.h"

#include <string.h>

#include "QZEFbTrns/QZEFbCodes.h"

namespace {

// The report's field is there when the library's struct reaches past it.
#define REPORT_HAS(report, field) \
    (offsetof(QZEFbReport, field) + sizeof((report).field) <= (report).size)

// Each check of a host file: its detail number, the key the file holds and
// the record the key belongs to.
struct HostCheck {
    unsigned int detail;
    const char *key;
    const char *record;
};

const HostCheck kHostChecks[] = {
    {QZEFB_D_DEVICE_DEVICETAG, "PdTag", "device"},
    {QZEFB_D_DEVICE_ADDRESS, "NodeAddress", "device"},
    {QZEFB_D_DEVICE_DEVICECLASS, "DeviceClass", "device"},
    {QZEFB_D_BLKINFO_BLOCKTAG, "BlockTag", "block"},
    {QZEFB_D_BLKINFO_BLOCKTYPE, "BlockType", "block"},
    {QZEFB_D_BLKINFO_BLOCKINDEX, "BlockIndex", "block"},
    {QZEFB_D_BLKINFO_DEVICETAG, "PdTag", "block"},
    {QZEFB_D_BLKINFO_VIEW1INDEX, "View1Index", "block"},
    {QZEFB_D_BLKINFO_VIEW2INDEX, "View2Index", "block"},
    {QZEFB_D_BLKINFO_VIEW3INDEX, "View3Index", "block"},
    {QZEFB_D_BLKINFO_VIEW4INDEX, "View4Index", "block"},
    {QZEFB_D_BLKPARAM_PARAM, "ParameterName", "parameter"},
    {QZEFB_D_BLKPARAM_PARAMINDEX, "ParameterIndex", "parameter"},
    {QZEFB_D_BLKPARAM_BLOCKTAG, "BlockTag", "parameter"},
    {QZEFB_D_TERMINAL_BLOCKTAG, "BlockTag", "host terminal"},
    {QZEFB_D_TERMINAL_PARAM, "ParameterName", "host terminal"},
    {QZEFB_D_TERMINAL_ACCESS, "Access", "host terminal"},
    {QZEFB_D_TERMINAL_VCRNO, "VcrNumber", "host terminal"},
    {QZEFB_D_TERMINAL_PAIRTERMNO, "PairTerminalNumber", "host terminal"},
    {QZEFB_D_TERMINAL_TERMINDEX, "Index", "host terminal"},
    {QZEFB_D_VCRUSAGE_DEVICETAG, "PdTag", "VCR usage"},
    {QZEFB_D_VCRUSAGE_USAGE, "VcrUsage", "VCR usage"},
    {QZEFB_D_VIEW_VIEWTYPE, "ViewType", "view"},
    {QZEFB_D_VIEW_BLOCKTYPE, "BlockType", "view"},
    {QZEFB_D_VIEWPARAM_PARAM, "ParameterName", "view parameter"},
    {QZEFB_D_VIEWPARAM_DATASIZE, "DataSize", "view parameter"},
};

const HostCheck *HostCheckOf(unsigned int detail) {
    for (const HostCheck &check : kHostChecks)
        if (check.detail == detail) return &check;
    return nullptr;
}

std::string Str(const char *text) { return text != nullptr ? text : ""; }

std::string Trimmed(const std::string &text) {
    size_t end = text.size();
    while (end > 0 && (text[end - 1] == ' ' || text[end - 1] == '\t')) --end;
    size_t begin = 0;
    while (begin < end && (text[begin] == ' ' || text[begin] == '\t')) ++begin;
    return text.substr(begin, end - begin);
}

// A key line's fault is in its value: the column past '=' and its blanks.
unsigned int ValueColumn(const SourcePlace &at) {
    size_t from = at.column > 0 ? at.column - 1 : 0;
    size_t equals = at.text.find('=', from);
    if (!at.lineKnown || equals == std::string::npos) return at.column;
    size_t value = at.text.find_first_not_of(" \t", equals + 1);
    return (unsigned int)(value == std::string::npos ? equals + 2 : value + 1);
}

std::string Text(const Diagnostic &d, size_t i) { return i < d.texts.size() ? d.texts[i] : ""; }

// The section as the file writes it ("[Device 3]"), or the record's kind.
std::string SectionName(const QZEFbReport &r, const char *record) {
    if (REPORT_HAS(r, sectionLength) && r.sectionText != nullptr && r.sectionLength != 0)
        return Trimmed(std::string(r.sectionText, r.sectionLength));
    return std::string("a ") + record + " section";
}

std::string KeyLine(const QZEFbReport &r) {
    if (REPORT_HAS(r, keyLength) && r.keyText != nullptr && r.key.file != QZEFB_FILE_NONE)
        return Trimmed(std::string(r.keyText, r.keyLength));
    return "";
}

// A missing item: the detail that the warning before it passed says which.
std::string ReadFileMessage(const QZEFbReport &r, const Diagnostic &d, unsigned int detail) {
    const HostCheck *check = HostCheckOf(detail);
    std::string record = check != nullptr ? check->record : "record";
    std::string key = check != nullptr ? check->key : Text(d, 1);
    std::string section = SectionName(r, record.c_str());
    std::string line = KeyLine(r);
    if (!line.empty())
        return section + ": " + line + " is no valid " + key + "; the " + record + " is left out";
    return section + " has no " + key + "; the " + record + " is left out";
}

std::string TerminalPrefix(const Diagnostic &d) {
    return d.terminal != 0 ? "terminal " + std::to_string(d.terminal) + ": " : "";
}

std::string Explain(const QZEFbReport &r, const Diagnostic &d) {
    const std::string name = d.name;
    const std::string t0 = Text(d, 0), t1 = Text(d, 1);
    const unsigned int n0 = r.numberCount > 0 ? r.numbers[0] : 0;
    const std::string term = TerminalPrefix(d);
    const std::string param = t0 + " " + t1;
    if (name == "READ_FILE") return ReadFileMessage(r, d, d.detail);
    if (name == "NO_MEMORY") return "no memory for the " + t0 + " table; the call ends";
    if (name == "NO_DIRECTORY") return "no folder of host files here; the call ends";
    if (name == "OPEN_FILE")
        return "cannot open " + t0 + ".hfs" +
               (t0 == "View" ? "; the call goes on without views" : "; the call ends");
    if (name == "INV_ARG")
        return term.empty() ? std::string("an argument of the call is invalid; the call ends")
                            : term + "the direction is neither in (1) nor out (2); the call ends";
    if (name == "INV_TAG") {
        if (t0 == "Device") return "PdTag " + t1 + " is longer than 16 characters; the record holds its first 16";
        if (t0 == "Blkinfo" && t1.size() > 32)
            return "BlockType " + t1 + " is longer than 32 characters; the line is ignored";
        if (t0 == "Blkinfo") return "BlockTag " + t1 + " is longer than 16 characters; the record holds its first 16";
        return term + "the pair terminal's parameter name " + t1 + " of block " + t0 +
               " is longer than 32 characters; the terminal is left out";
    }
    if (name == "DEVICE_OVER") return "more than 31 devices; those after the 31st are left out";
    if (name == "BLOCK_OVER")
        return "device " + t0 + " has more than 34 blocks; block " + t1 + " is left out";
    if (name == "VCR_OVER")
        return "device " + t0 + " has more than 36 VCRs; its remaining VCR usages are left out";
    if (name == "NO_DEVICE")
        return term + "device " + t0 + " of the terminal's block is not among the devices read";
    if (name == "NO_VCR")
        return term + "the device of block " + t0 + " has no VCR " + std::to_string(n0) +
               " for parameter " + t1 + "; the terminal is left out";
    if (name == "NO_ON_DEMAND_VCR")
        return term + "the device of block " + t0 + " has no ON_DEMAND VCR to reach " + t1 +
               "; the terminal is left out";
    if (name == "INDEX_OVER")
        return term + "BlockIndex plus ParameterIndex of " + param +
               " is above 65535; the terminal is left out";
    if (name == "DATA_SIZE_OVER")
        return term + "the parameters before " + t1 + " in view " + std::to_string(n0) +
               " of block " + t0 + " hold more than 255 bytes; the terminal is left out";
    if (name == "NO_PAIR_TERMINAL")
        return term + "no host terminal has the number " + std::to_string(n0) +
               " that the pair terminal of " + param + " names; the terminal is left out";
    if (name == "NO_TAG") return term + "no block has the tag " + t0 + "; the terminal is left out";
    if (name == "NO_PARAM") {
        if (d.detail == QZEFB_D_TERM_PAIR_NO_PARAM)
            return term + "the pair terminal's parameter " + t1 + " is not among the parameters of block " +
                   t0 + "; the terminal is left out";
        return term + "block " + t0 + " has no parameter " + t1 + "; the terminal is left out";
    }
    return Str(r.message);
}

}  // namespace

bool IsDevelopmentReport(const QZEFbReport &r) {
    return (REPORT_HAS(r, terminal) && r.terminal != 0) ||
           (REPORT_HAS(r, records) && r.recordCount != 0 && r.records != nullptr);
}

Diagnostic DiagnosticOfReport(const QZEFbReport &r, const CheckPlaces &places,
                              const std::vector<Diagnostic> &warnings) {
    Diagnostic d;
    d.kind = r.kind == QZEFB_REPORT_WARNING ? DIAGNOSTIC_WARNING : DIAGNOSTIC_ERROR;
    d.number = r.number;
    d.name = Str(r.name);
    d.detail = r.detail;
    d.detailName = Str(r.detailName);
    for (unsigned int i = 0; i < r.textCount && i < 3; ++i) d.texts.push_back(Str(r.texts[i]));
    d.reported = Str(r.message);
    if (REPORT_HAS(r, terminal)) d.terminal = r.terminal;
    if (d.kind == DIAGNOSTIC_ERROR) {
        for (const Diagnostic &w : warnings) {
            d.warnings.push_back(FoldedOf(w));
            if (w.detail != 0 && d.detail == 0) {
                d.detail = w.detail;
                d.detailName = w.detailName;
            }
        }
    }

    // The place: the key line where one is concerned, else the section; a
    // development fault at the wiring row, with a note at each host record.
    if (REPORT_HAS(r, keyLength) && r.key.file != QZEFB_FILE_NONE) {
        d.at = HostPlace(places, r.key, r.keyText, r.keyLength);
        d.at.column = ValueColumn(d.at);
    }
    else if (REPORT_HAS(r, sectionLength) && r.section.file != QZEFB_FILE_NONE)
        d.at = HostPlace(places, r.section, r.sectionText, r.sectionLength);
    if (REPORT_HAS(r, records) && r.records != nullptr) {
        for (unsigned int i = 0; i < r.recordCount; ++i) {
            RelatedPlace related;
            related.at = HostPlace(places, r.records[i].at, nullptr, 0);
            related.message = RecordMessage(r.records[i], nullptr);
            d.related.push_back(related);
        }
    }
    const WiringRow *row = RowOfTerminal(places, d.terminal);
    if (row != nullptr) {
        bool parameter = d.name == "NO_PARAM" || d.number == QZEFB_W_TERMINAL_NO_PARAM;
        WiringField field = parameter ? WIRING_PARAMETER
                            : d.name == "INV_ARG" ? WIRING_DIRECTION
                                                  : WIRING_BLOCK_TAG;
        d.at = WiringPlace(*row, field);
    } else if (d.at.file.empty() && !d.related.empty()) {
        d.at = d.related.front().at;
        d.related.erase(d.related.begin());
    }
    if (d.at.file.empty()) {
        // An entry, open or allocation fault: the file or folder concerned.
        std::string label = Text(d, 0);
        for (int file = QZEFB_FILE_NONE + 1; file < QZEFB_FILE_END_; ++file)
            if (label + ".hfs" == Str(HostFileNameOf(file)) &&
                (d.name == "OPEN_FILE" || d.name == "NO_MEMORY"))
                d.at.file = HostFilePath(places, file);
        if (d.at.file.empty())
            d.at.file = d.name == "NO_DIRECTORY" ? HfsFolderPath(places) : places.project;
    }
    d.message = d.kind == DIAGNOSTIC_WARNING ? Trimmed(d.reported.compare(0, 4, "WRN:") == 0
                                                           ? d.reported.substr(4)
                                                           : d.reported)
                                             : Explain(r, d);
    return d;
}

FoldedWarning FoldedOf(const Diagnostic &warning) {
    FoldedWarning folded;
    folded.number = warning.number;
    folded.name = warning.name;
    folded.detail = warning.detail;
    folded.detailName = warning.detailName;
    folded.message = warning.reported;
    return folded;
}

std::string RecordMessage(const QZEFbRecordRef &record, const QZEFbTables *t) {
    const unsigned int i = record.index;
    switch (record.kind) {
    case QZEFB_RECORD_DEVICE:
        if (t != nullptr && i < t->deviceCount) return "device " + Str(t->devices[i].PdTag) + " is here";
        return "the device is here";
    case QZEFB_RECORD_BLOCK:
        if (t != nullptr && i < t->blockCount) return "block " + Str(t->blocks[i].BlockTag) + " is here";
        return "the block is here";
    case QZEFB_RECORD_BLOCK_PARAM:
        if (t != nullptr && i < t->blockParamCount)
            return "parameter " + Str(t->blockParams[i].ParameterName) + " is here";
        return "the block parameter is here";
    case QZEFB_RECORD_HOST_TERMINAL:
    case QZEFB_RECORD_PAIR_TERMINAL: {
        std::string what = record.kind == QZEFB_RECORD_PAIR_TERMINAL ? "pair terminal" : "host terminal";
        if (t != nullptr && i < t->terminalCount)
            return what + " " + std::to_string(t->terminals[i].sectionNumber) + " (" +
                   Str(t->terminals[i].BlockTag) + " " + Str(t->terminals[i].ParameterName) +
                   ", access " + Str(t->terminals[i].Access) + ") is here";
        return "the " + what + " is here";
    }
    case QZEFB_RECORD_VCR_USAGE:
        if (t != nullptr && i < t->vcrUsageCount)
            return "VCR usage " + std::to_string(t->vcrUsages[i].sectionNumber) + " of " +
                   Str(t->vcrUsages[i].PdTag) + " (" + Str(t->vcrUsages[i].VcrUsage) + ") is here";
        return "the VCR usage is here";
    case QZEFB_RECORD_VIEW:
        if (t != nullptr && i < t->viewCount)
            return "view " + std::to_string(t->views[i].sectionNumber) + " is here";
        return "the view is here";
    case QZEFB_RECORD_VIEW_PARAM:
        return "the view parameter is here";
    default:
        return "a host record is here";
    }
}
