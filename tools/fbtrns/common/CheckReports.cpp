// SPDX-License-Identifier: MIT
#include "CheckReports.h"

#include <string.h>

#include "Names.h"
#include "QZEFbTrns/QZEFbCodes.h"
#include "ReportMessage.h"
#include "WrittenNames.h"

namespace {

// A report may carry fewer texts than its kind could have; an absent one reads as empty.
std::string Text(const Diagnostic &d, size_t i) { return i < d.texts.size() ? d.texts[i] : ""; }

RelatedRole RoleOfRecord(int kind) {
    switch (kind) {
    case QZEFB_RECORD_DEVICE: return RELATED_DEVICE;
    case QZEFB_RECORD_BLOCK: return RELATED_BLOCK;
    case QZEFB_RECORD_BLOCK_PARAM: return RELATED_PARAMETER;
    case QZEFB_RECORD_HOST_TERMINAL:
    case QZEFB_RECORD_PAIR_TERMINAL: return RELATED_TERMINAL;
    case QZEFB_RECORD_VCR_USAGE: return RELATED_VCR_USAGE;
    case QZEFB_RECORD_VIEW:
    case QZEFB_RECORD_VIEW_PARAM: return RELATED_VIEW;
    default: return RELATED_RECORD;
    }
}

// A device or block step's record named by the report's own texts (the
// device tag first, then the block's), before the tables are known.
std::string NamedByTexts(const QZEFbRecordRef &record, const Diagnostic &d) {
    // Without a matching text the null tables make RecordMessage fall back to its general wording,
    // such as "the device is here".
    if (record.kind == QZEFB_RECORD_DEVICE && !Text(d, 0).empty()) return "device " + Text(d, 0) + " is here";
    if (record.kind == QZEFB_RECORD_BLOCK && !Text(d, 1).empty()) return "block " + Text(d, 1) + " is here";
    return RecordMessage(record, nullptr);
}

}  // namespace

// True for a report that concerns a terminal or brings host records, as opposed to one about
// reading a file.
bool IsDevelopmentReport(const QZEFbReport &r) {
    return (FBTRNS_HAS(r, terminal) && r.terminal != 0) ||
           (FBTRNS_HAS(r, records) && r.recordCount != 0 && r.records != nullptr);
}

// The place is settled in steps, and later ones override earlier ones: key or section line, then
// the faulty host record or the wiring row, then the first related record, and last a bare file or
// folder. The terminal must be set before the records are walked, as their wording depends on it.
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
    if (FBTRNS_HAS(r, terminal)) d.terminal = r.terminal;
    if (d.kind == DIAGNOSTIC_ERROR) {
        for (const Diagnostic &w : warnings) {
            d.warnings.push_back(FoldedOf(w));
            // An error without a detail borrows the first one found among its warnings: details 0,
            // 5 and 7 give 5. Once set, it is not replaced.
            if (w.detail != 0 && d.detail == 0) {
                d.detail = w.detail;
                d.detailName = w.detailName;
            }
        }
    }

    // The place: the key line where one is concerned, else the section; a
    // development fault at the wiring row, with a note at each host record.
    if (FBTRNS_HAS(r, keyLength) && r.key.file != QZEFB_FILE_NONE) {
        d.at = HostPlace(places, r.key, r.keyText, r.keyLength);
        // The value as the reader took it; an empty one has no extent.
        if (FBTRNS_HAS(r, valueLength) && r.valueColumn != 0) {
            // HostPlace has marked the line up to its end; this narrows it to the value. A value
            // of 4 characters at column 12 ends at 16.
            d.at.column = r.valueColumn;
            d.at.endColumn = r.valueColumn + r.valueLength;
        }
    }
    else if (FBTRNS_HAS(r, sectionLength) && r.section.file != QZEFB_FILE_NONE)
        d.at = HostPlace(places, r.section, r.sectionText, r.sectionLength);
    if (FBTRNS_HAS(r, records) && r.records != nullptr) {
        for (unsigned int i = 0; i < r.recordCount; ++i) {
            RelatedPlace related;
            related.at = HostPlace(places, r.records[i].at, nullptr, 0);
            // The report's texts are used as device and block tags only when no terminal is
            // concerned.
            related.message = d.terminal != 0 ? RecordMessage(r.records[i], nullptr)
                                              : NamedByTexts(r.records[i], d);
            related.role = RoleOfRecord(r.records[i].kind);
            // The index into the report's own records is kept, because positions in the related
            // list shift when entries are removed or inserted below.
            related.record = (int)i;
            d.related.push_back(related);
        }
    }
    const WiringRow *row = RowOfTerminal(places, d.terminal);
    // A fault of a terminal's host record rather than of its wiring (a pair
    // terminal's parameter, a pair terminal that is not there), as the
    // library names it.
    size_t fault = d.related.size();
    // Until here the related list matches the records one to one, so the library's index fits
    // both. A fault equal to the list's size means none was named.
    if (FBTRNS_HAS(r, faultRecord) && r.faultRecord != QZEFB_NO_ROW && r.faultRecord < d.related.size())
        fault = r.faultRecord;
    if (fault < d.related.size()) {
        // The host record is the place, with its header line where the
        // library gives it; the wiring row that asked for it a note.
        d.at = d.related[fault].at;
        if (r.section.file != QZEFB_FILE_NONE)
            d.at = HostPlace(places, r.section, r.sectionText, r.sectionLength);
        // The place was copied out above, so the record can go; otherwise it would appear both as
        // the place and as a note.
        d.related.erase(d.related.begin() + (long)fault);
        if (row != nullptr) {
            RelatedPlace wired;
            wired.at = WiringPlace(*row, WIRING_TERMINAL);
            wired.message = "terminal " + std::to_string(d.terminal) + " is wired here";
            wired.role = RELATED_TERMINAL;
            // The wiring row goes ahead of the remaining records, so that it is the first note
            // read.
            d.related.insert(d.related.begin(), wired);
        }
    } else if (row != nullptr) {
        // The name or number picks the column to point at: a missing parameter the parameter,
        // INV_ARG the direction, and the rest the block tag.
        bool parameter = d.name == "NO_PARAM" || d.number == QZEFB_W_TERMINAL_NO_PARAM;
        WiringField field = parameter ? WIRING_PARAMETER
                            : d.name == "INV_ARG" ? WIRING_DIRECTION
                                                  : WIRING_BLOCK_TAG;
        d.at = WiringPlace(*row, field);
    } else if (d.at.file.empty() && !d.related.empty()) {
        // With no line and no wiring row, the first record is promoted from note to place.
        d.at = d.related.front().at;
        d.related.erase(d.related.begin());
    }
    if (d.at.file.empty()) {
        // An entry, open or allocation fault: the file or folder concerned.
        std::string label = Text(d, 0);
        // The first text is matched against the file names without their ending, so "Device" finds
        // Device.hfs. This counts just for open and memory faults, where that text can name a
        // file.
        for (int file = QZEFB_FILE_NONE + 1; file < QZEFB_FILE_END_; ++file)
            if (label + ".hfs" == Str(HostFileNameOf(file)) &&
                (d.name == "OPEN_FILE" || d.name == "NO_MEMORY"))
                d.at.file = HostFilePath(places, file);
        // A missing directory points at the Hfs folder, and what is still unplaced at the project
        // folder.
        if (d.at.file.empty())
            d.at.file = d.name == "NO_DIRECTORY" ? HfsFolderPath(places) : places.project;
    }
    // Built last, so that the sentence can use a detail borrowed from a warning.
    d.message = ReportSentence(WordsOfReport(r, d.detail));
    return d;
}

FoldedWarning FoldedOf(const Diagnostic &warning) {
    FoldedWarning folded;
    folded.number = warning.number;
    folded.name = warning.name;
    folded.detail = warning.detail;
    folded.detailName = warning.detailName;
    // The library's own message is carried over, not the sentence built for the warning. Its place
    // and related notes are left behind.
    folded.message = warning.reported;
    return folded;
}

// Names as the host files write them.
std::string RecordMessage(const QZEFbRecordRef &record, const QZEFbTables *t) {
    // The index counts within the table of the record's kind. Without tables, or with an index
    // past the table's end, the wording names no particular record.
    const unsigned int i = record.index;
    switch (record.kind) {
    case QZEFB_RECORD_DEVICE:
        if (t != nullptr && i < t->deviceCount) return "device " + WrittenPdTag(*t, record.kind, i) + " is here";
        return "the device is here";
    case QZEFB_RECORD_BLOCK:
        if (t != nullptr && i < t->blockCount) return "block " + WrittenBlockTag(*t, record.kind, i) + " is here";
        return "the block is here";
    case QZEFB_RECORD_BLOCK_PARAM:
        if (t != nullptr && i < t->blockParamCount)
            return "parameter " + WrittenParameterName(*t, record.kind, i) + " is here";
        return "the block parameter is here";
    case QZEFB_RECORD_HOST_TERMINAL:
    case QZEFB_RECORD_PAIR_TERMINAL: {
        // Host and pair terminals share one table, so only the kind tells them apart in the text.
        std::string what = record.kind == QZEFB_RECORD_PAIR_TERMINAL ? "pair terminal" : "host terminal";
        if (t != nullptr && i < t->terminalCount)
            return what + " " + std::to_string(t->terminals[i].sectionNumber) + " (" +
                   WrittenBlockTag(*t, record.kind, i) + " " + WrittenParameterName(*t, record.kind, i) +
                   ", access " + Str(t->terminals[i].Access) + ") is here";
        return "the " + what + " is here";
    }
    case QZEFB_RECORD_VCR_USAGE:
        // The number shown is the section's own, which a reader can find in the host file, rather
        // than the table index.
        if (t != nullptr && i < t->vcrUsageCount)
            return "VCR usage " + std::to_string(t->vcrUsages[i].sectionNumber) + " of " +
                   WrittenPdTag(*t, record.kind, i) + " (" + Str(t->vcrUsages[i].VcrUsage) + ") is here";
        return "the VCR usage is here";
    case QZEFB_RECORD_VIEW:
        if (t != nullptr && i < t->viewCount)   // its section's number, and its type
            return "view " + std::to_string(t->views[i].sectionNumber) + " (of type " +
                   std::to_string(t->views[i].ViewType) + ") is here";
        return "the view is here";
    // View parameters keep the general wording even when the tables are given.
    case QZEFB_RECORD_VIEW_PARAM:
        return "the view parameter is here";
    default:
        return "a host record is here";
    }
}
