// SPDX-License-Identifier: MIT
#include "ReportCall.h"

#include <stddef.h>
#include <stdio.h>
#include <string.h>

#include <exception>
#include <map>
#include <memory>

#include "CheckPlaces.h"
#include "CheckReports.h"
#include "DiagnosticText.h"
#include "DotWriter.h"
#include "DropCauses.h"
#include "HtmlWriter.h"
#include "Names.h"
#include "ReportLayout.h"
#include "ReportMessage.h"
#include "StructHas.h"
#include "SvgWriter.h"

#include "QZEFbTrns/QZEFbObserver.h"

namespace {

// What the observer hands over, kept past its callbacks: the reports that the
// page shows (SegmentPicture::reports) and counts of the rest, so that the
// tool's memory stays bounded however many the call makes. No exception may
// pass through the library: one met in a callback is held and thrown again
// after the call.
struct Observed {
    std::exception_ptr failure;
    unsigned long long count = 0;                       // every report of the call
    std::vector<PictureReport> reports;                 // those kept
    std::vector<FaultFacts> facts;                      // per report kept: what it names
    std::map<std::string, unsigned long long> unlisted;
    std::vector<unsigned long long> terminalReports = std::vector<unsigned long long>(QZE_FB_TERMINALS + 1, 0);
    std::map<unsigned int, std::string> errorNames;     // per error code, the name of its last report
    DevelopedTables tables;
    // The places and sentences are check's: the warnings kept since the last
    // error fold into it, as check folds them.
    const CheckPlaces *places = nullptr;
    std::vector<Diagnostic> warnings;
    // The device sections and rows left out, as the library tells them.
    struct DeviceDrop {
        std::string what;          // the header as written; empty for a row past the slots
        std::string tag;           // its PdTag as its section writes it, or empty
        unsigned int row;          // its device row, or QZEFB_NO_ROW
        std::string where, cause;
        unsigned long long firstReport, reportCount;
        unsigned long long drop;   // which drop of the call, from 1
    };
    std::vector<DeviceDrop> deviceDrops;
    // Every record left out, to name the cause of the faults it leads to.
    DropCauses drops;
};

// The warnings kept to fold into the next error: the last few, which hold
// the detail that goes with it.
const size_t kFoldedWarnings = 16;

std::string Place(const QZEFbLocation &at) {
    const char *file = QZEFbHostFileName(at.file);
    if (file == nullptr || at.line == 0) return std::string();
    return std::string(file) + ":" + std::to_string(at.line);
}

// A place as check shows it: "examples/x/Hfs/Device.hfs:13:1", "wiring.csv:6:3".
std::string Shown(const SourcePlace &at) {
    std::string prefix = PlacePrefix(at);
    return prefix.size() >= 2 ? prefix.substr(0, prefix.size() - 2) : prefix;
}

// A detail number as its name where the library names it: the sentence of a
// warning 7719 is the environment's text, which gives it in hex.
std::string NamedDetail(std::string message, const Diagnostic &d) {
    if (d.detail == 0 || d.detailName.empty()) return message;
    char hex[16];
    snprintf(hex, sizeof hex, "0x%08X", d.detail);
    size_t at = message.find(hex);
    if (at != std::string::npos) message.replace(at, strlen(hex), d.detailName);
    return message;
}

void TakeReport(Observed *observed, const QZEFbReport *r) {
    ++observed->count;
    bool error = r->kind == QZEFB_REPORT_ERROR;
    if (error) observed->errorNames[r->number] = Str(r->name);
    unsigned int terminal = FBTRNS_HAS(*r, records) && r->terminal <= QZE_FB_TERMINALS ? r->terminal : 0;
    unsigned long long ofTerminal = terminal != 0 ? observed->terminalReports[terminal]++ : 0;
    bool listed = observed->count <= kListedReports;
    if (!listed) {
        PictureReport kind{0, error, r->number, Str(r->name), "", "", "", 0, -1, -1, "", "", 0, 0};
        ++observed->unlisted[ReportKind(kind)];
        if (terminal == 0 || ofTerminal >= kDrawnReportsPerTerminal) return;
    }
    Diagnostic d = DiagnosticOfReport(*r, *observed->places, error ? observed->warnings : std::vector<Diagnostic>());
    if (error) {
        observed->warnings.clear();
    } else {
        if (observed->warnings.size() == kFoldedWarnings) observed->warnings.erase(observed->warnings.begin());
        observed->warnings.push_back(d);
    }
    // A warning's sentence is its line: the page shows its number beside it.
    std::string message = NamedDetail(d.message, d), number = std::to_string(r->number) + " ";
    if (!error && message.compare(0, number.size(), number) == 0) message.erase(0, number.size());
    PictureReport report{observed->count, error, r->number, Str(r->name), message, Shown(d.at),
                         "", 0, -1, -1, r->textCount > 0 ? Str(r->texts[0]) : "", "", 0, 0};
    if (FBTRNS_HAS(*r, key)) report.section = Place(r->section);
    if (FBTRNS_HAS(*r, records)) report.terminal = r->terminal;
    observed->reports.push_back(report);
    observed->facts.push_back(FactsOfReport(*r));
}

// Calls take(observed, view), holding the first exception it throws.
template <typename View>
void Hold(void *context, const View *view, void (*take)(Observed *, const View *)) {
    Observed *observed = (Observed *)context;
    try {
        take(observed, view);
    } catch (...) {
        if (!observed->failure) observed->failure = std::current_exception();
    }
}

void OnReport(void *context, const QZEFbReport *r) { Hold(context, r, TakeReport); }

// Each terminal's fault that a record left out caused names it, as check
// names it.
void LinkCauses(Observed *observed, const QZEFbTables &t) {
    observed->drops.TakeTables(t);
    for (size_t i = 0; i < observed->reports.size(); ++i) {
        PictureReport &report = observed->reports[i];
        if (!report.error || report.terminal == 0) continue;
        for (const DropCause &cause : observed->drops.CausesOf(observed->facts[i], t)) {
            if (!cause.certain) continue;
            report.cause = cause.message;
            report.causeReport = cause.record->report;
            report.causeDrop = cause.record->drop;
            break;
        }
    }
}

void TakeTables(Observed *observed, const QZEFbTables *t) {
    LinkCauses(observed, *t);
    for (unsigned int i = 0; i < t->deviceCount; ++i) {
        observed->tables.deviceTags.push_back(Str(t->devices[i].PdTag));
        observed->tables.deviceWhere.push_back(Place(t->devices[i].at));
    }
    for (unsigned int i = 0; i < t->blockCount; ++i)
        observed->tables.blocks.push_back(
            {Str(t->blocks[i].BlockTag), Str(t->blocks[i].PdTag), Place(t->blocks[i].at)});
    if (!FBTRNS_HAS(*t, wired)) return;
    for (unsigned int i = 0; i < t->deviceCount; ++i)
        observed->tables.deviceSlots.push_back(t->deviceSlots != nullptr ? (int)t->deviceSlots[i] - 1 : -1);
    for (unsigned int i = 0; i < t->wiredCount; ++i)
        observed->tables.wired.push_back({t->wired[i].terminal, t->wired[i].block, t->wired[i].device});
}

void OnTables(void *context, const QZEFbTables *t) { Hold(context, t, TakeTables); }

void TakeDrop(Observed *observed, const QZEFbDrop *drop) {
    if (!FBTRNS_HAS(*drop, reportCount)) return;
    // Why, as the page lists the report that left it out, where it is kept.
    const unsigned long long last = (unsigned long long)drop->firstReport + drop->reportCount - 1;
    std::string why;
    for (size_t i = observed->reports.size(); drop->reportCount != 0 && i > 0; --i) {
        if (observed->reports[i - 1].sequence < last) break;
        if (observed->reports[i - 1].sequence == last) why = observed->reports[i - 1].message;
    }
    const SourcePlace section = HostPlace(*observed->places, drop->record.at, nullptr, 0);
    const unsigned long long ordinal = observed->drops.TakeDrop(*drop, SourcePlace(), why, section);
    if (drop->record.kind != QZEFB_RECORD_DEVICE) return;
    const char *cause = QZEFbDropCauseName(drop->cause);
    const std::string what = TrimmedText(drop->sectionText, drop->sectionLength);
    // As the section writes it; upper-cased it is the tag the library compares.
    const char *pdTag = FBTRNS_HAS(*drop, writtenPdTag) && drop->writtenPdTag != nullptr ? drop->writtenPdTag
                        : FBTRNS_HAS(*drop, PdTag)                                       ? drop->PdTag
                                                                                         : nullptr;
    const std::string tag = pdTag != nullptr ? pdTag : "";
    observed->deviceDrops.push_back({what, tag, drop->record.index, Shown(section),
                                     cause != nullptr ? cause : std::to_string(drop->cause), drop->firstReport,
                                     drop->reportCount, ordinal});
}

void OnDrop(void *context, const QZEFbDrop *drop) { Hold(context, drop, TakeDrop); }

// The device and block a report concerns: those of the first device or
// block record it names, else of the device or block row at its place,
// where the record holds them.
void PlaceReport(const SegmentPicture &picture, const Observed &observed, const std::vector<QZEFbRecordRef> &records,
                 PictureReport *report) {
    const DevelopedTables &tables = observed.tables;
    for (const QZEFbRecordRef &ref : records) {
        if (ref.kind == QZEFB_RECORD_DEVICE && ref.index < tables.deviceTags.size()) {
            report->device = SlotOfDeviceRow(tables, picture, ref.index);
            return;
        }
        if (ref.kind == QZEFB_RECORD_BLOCK && ref.index < tables.blocks.size()) {
            if (!EntryOfBlockRow(tables, picture, ref.index, QZEFB_NO_ROW, &report->device, &report->block))
                report->device = SlotOfPdTag(tables, picture, tables.blocks[ref.index].pdTag);
            return;
        }
    }
    if (report->section.empty() || report->terminal != 0) return;
    for (size_t d = 0; d < tables.deviceWhere.size(); ++d)
        if (tables.deviceWhere[d] == report->section) report->device = SlotOfDeviceRow(tables, picture, d);
    for (size_t b = 0; b < tables.blocks.size(); ++b)
        if (tables.blocks[b].where == report->section)
            EntryOfBlockRow(tables, picture, b, QZEFB_NO_ROW, &report->device, &report->block);
}

// The devices left out: each device section or row that the library left
// out, with the reports that left it out and the faults it caused, then each
// device that reports name as not read (NO_DEVICE) with no section left out
// that gave its PdTag, once.
void TakeLeftOut(const Observed &observed, SegmentPicture *picture) {
    std::map<unsigned long long, size_t> byDrop;   // which drop of the call: the device
    for (const Observed::DeviceDrop &drop : observed.deviceDrops) {
        std::string what = drop.what, tag = drop.tag;
        if (tag.empty() && drop.row < observed.tables.deviceTags.size()) tag = observed.tables.deviceTags[drop.row];
        if (what.empty()) what = tag;
        else if (!tag.empty()) what = tag + " " + what;
        LeftOutDevice device{what, drop.where + "  " + drop.cause, {}, UpperTag(tag)};
        for (size_t r = 0; r < picture->reports.size(); ++r)
            if (picture->reports[r].sequence >= drop.firstReport &&
                picture->reports[r].sequence < drop.firstReport + drop.reportCount)
                device.reports.push_back(r);
        byDrop[drop.drop] = picture->leftOut.size();
        picture->leftOut.push_back(device);
    }
    const size_t dropped = picture->leftOut.size();
    for (size_t r = 0; r < picture->reports.size(); ++r) {
        const PictureReport &report = picture->reports[r];
        if (!report.error) continue;
        auto caused = byDrop.find(report.causeDrop);
        if (caused != byDrop.end()) {
            picture->leftOut[caused->second].reports.push_back(r);
            continue;
        }
        if (report.name != "NO_DEVICE" || report.subject.empty()) continue;
        LeftOutDevice *device = nullptr;
        const std::string tag = UpperTag(report.subject);
        for (size_t d = dropped; d < picture->leftOut.size(); ++d)
            if (picture->leftOut[d].tag == tag) device = &picture->leftOut[d];
        if (device == nullptr) {
            picture->leftOut.push_back({report.subject, "", {}, tag});
            device = &picture->leftOut.back();
        }
        device->reports.push_back(r);
    }
}

}  // namespace

SegmentPicture PictureOfCall(const std::string &folder, const std::vector<WiringRow> &rows) {
    std::unique_ptr<QZEEdtIOMFbusData> record(new QZEEdtIOMFbusData());   // zero-filled
    ApplyWiring(rows, record.get());
    Observed observed;
    CheckPlaces places = PlacesOfFolder(folder, &rows);
    observed.places = &places;
    QZEFbObserver observer = {sizeof observer, &observed, OnReport, OnTables, OnDrop, nullptr};

    SegmentPicture picture;
    picture.folder = folder;
    picture.result = QZEFbReadHostFileSetObserved(folder.c_str(), 0, record.get(), &observer);
    if (observed.failure) std::rethrow_exception(observed.failure);
    TakeRecord(*record, &picture);
    PlaceTerminals(observed.tables, &picture);
    for (size_t i = 0; i < observed.reports.size(); ++i)
        PlaceReport(picture, observed, observed.facts[i].records, &observed.reports[i]);
    // The result's name: that of the last error reported with its code.
    std::map<unsigned int, std::string>::const_iterator named = observed.errorNames.find(picture.result);
    if (named != observed.errorNames.end()) picture.resultName = named->second;
    picture.reports.swap(observed.reports);
    picture.reportCount = observed.count;
    picture.unlisted.swap(observed.unlisted);
    picture.terminalReports.swap(observed.terminalReports);
    TakeLeftOut(observed, &picture);
    for (const WiredRows &w : observed.tables.wired) {
        const LeftOutRecord *left = observed.drops.ByRow(QZEFB_RECORD_BLOCK, w.block);
        PictureTerminal *terminal = w.terminal >= 1 && w.terminal <= QZE_FB_TERMINALS ? &picture.terminals[w.terminal - 1]
                                                                                       : nullptr;
        if (left == nullptr || terminal == nullptr || terminal->state != TERMINAL_UNPLACED) continue;
        terminal->cause = DropCauses::CauseMessage(*left);
        terminal->causeReport = left->report;
    }
    if (picture.result != 0 && picture.resultName.empty()) picture.resultName = ErrorNameOf(picture.result, {});
    return picture;
}

void WritePicture(const SegmentPicture &picture, ReportFormat format, std::ostream &out) {
    if (format == REPORT_DOT) {
        WriteDot(picture, out);
        return;
    }
    PictureLayout layout = LayOut(picture, format == REPORT_SVG);
    if (format == REPORT_SVG)
        WriteSvg(picture, layout, false, out);
    else
        WriteHtml(picture, layout, out);
}
