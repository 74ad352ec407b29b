// SPDX-License-Identifier: MIT
// fbtrns check's pieces on hand-built reports and tables: what a report of
// the library becomes, the notes of the tool's own, the suggestions, and the
// text, JSON and SARIF writers.
#include <filesystem>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "CheckNotes.h"
#include "CheckPlaces.h"
#include "CheckReports.h"
#include "CheckSuggest.h"
#include "DiagnosticJson.h"
#include "DiagnosticText.h"
#include "DropCauses.h"
#include "HostFileFixture.h"
#include "JsonCheck.h"
#include "QZEFbTrns/QZEFbCodes.h"
#include "ToolRun.h"

namespace {

// Lines and columns count from 1, so the header of a section starts at column 1. The file is one
// of the QZEFB_FILE_ numbers.
QZEFbLocation At(int file, unsigned int line, unsigned int column) {
    QZEFbLocation at;
    at.file = file;
    at.line = line;
    at.column = column;
    return at;
}

// Starts from all zeros, so texts, records and places are absent until a test sets them. The
// strings are kept as pointers, which is why name and the texts set later must outlive the report.
QZEFbReport Report(int kind, unsigned int number, const char *name) {
    QZEFbReport r = {};
    // The size tells how much of the struct the library filled. Tests below lower it to the offset
    // of a field to act as a library whose report ends there.
    r.size = sizeof r;
    r.kind = kind;
    r.number = number;
    r.name = name;
    // Zero would name the first row of a table, so having no row needs its own value.
    r.faultRecord = QZEFB_NO_ROW;
    return r;
}

WiringRow Row(int terminal, const std::string &tag, const std::string &parameter,
              const std::string &text) {
    WiringRow row;
    row.terminal = terminal;
    row.blockTag = tag;
    row.parameter = parameter;
    row.direction = 1;
    row.file = "prj/wiring.csv";
    row.line = 3;
    row.text = text;
    return row;
}

// Takes a writer through the calls it expects: BeginFolder, a Write for each diagnostic,
// EndFolder, Finish. make gets the stream by reference, so out is declared before the writer and
// outlives it.
std::string WriteAll(const std::function<std::unique_ptr<DiagnosticWriter>(std::ostream &)> &make,
                     const std::vector<Diagnostic> &diagnostics) {
    std::ostringstream out;
    std::unique_ptr<DiagnosticWriter> writer = make(out);
    writer->BeginFolder("prj");
    for (const Diagnostic &d : diagnostics) writer->Write(d);
    // The counts are fixed to suit Sample(), one error and two notes. They are not worked out from
    // diagnostics, so an empty list still gets this summary.
    FolderSummary summary;
    summary.folder = "prj";
    summary.errors = 1;
    summary.notes = 2;
    writer->EndFolder(summary);
    // Must come before out.str(): what stands behind the folders, such as the total, is not
    // complete until the writer is finished.
    writer->Finish();
    return out.str();
}

// Non-fatal for the same reason as in other helpers that return a value: the test goes on, and the
// failure prints the text that would not parse.
JsonValue Parsed(const std::string &text) {
    JsonValue value;
    std::string error;
    EXPECT_TRUE(ParseJson(text, &value, &error)) << error << "\n" << text;
    return value;
}

// --- reports --------------------------------------------------------------

// A missing key: the section's header is the place, the warning before it is
// folded in and gives the detail by name.
TEST(CheckReports, MissingKeyPointsAtItsSectionWithTheWarningFoldedIn) {
    CheckPlaces places;
    // Only the project name is set and no folder is looked at, so the host files get their usual
    // names, as in prj/Hfs/Device.hfs.
    places.project = "prj";
    QZEFbReport warning = Report(QZEFB_REPORT_WARNING, QZEFB_W_DETAIL, "DETAIL");
    // The warning carries the detail as a number and as a name. The name is what the error's tag
    // shows once the warning is folded into it.
    warning.detail = QZEFB_D_DEVICE_ADDRESS;
    warning.detailName = "DEVICE_ADDRESS";
    warning.message = "WRN:check failed (detail 0x20246112)";
    QZEFbReport error = Report(QZEFB_REPORT_ERROR, QZEFB_E_READ_FILE, "READ_FILE");
    // The texts are the library's own short words. The expected message turns Address into
    // NodeAddress, the key as the file spells it, and Device into the header of the section.
    error.textCount = 2;
    error.texts[0] = "Device";
    error.texts[1] = "Address";
    error.message = "READ_FILE Device Address";
    // The text runs on into the next line, as a pointer into a whole file would. Only
    // sectionLength ends it: [Device 3] has 10 characters.
    const char header[] = "[Device 3]\r\nPdTag=PT-202";
    error.section = At(QZEFB_FILE_DEVICE, 13, 1);
    error.sectionText = header;
    error.sectionLength = 10;

    // The order matters: the warning is made into a diagnostic first, on its own, and then handed
    // to the error as the list to fold in.
    Diagnostic w = DiagnosticOfReport(warning, places, {});
    Diagnostic d = DiagnosticOfReport(error, places, {w});
    EXPECT_EQ(DIAGNOSTIC_ERROR, d.kind);
    EXPECT_EQ("prj/Hfs/Device.hfs", d.at.file);
    EXPECT_EQ(13u, d.at.line);
    EXPECT_EQ(1u, d.at.column);
    EXPECT_EQ("[Device 3]", d.at.text);
    // No key was set in the report, so the fault is told as a missing key. With a key line,
    // further below, the same report tells of a value that is not valid.
    EXPECT_EQ("[Device 3] has no NodeAddress; the device is left out", d.message);
    // The hexadecimal code is the error's own; the detail comes from the folded warning.
    EXPECT_EQ("[READ_FILE 0x20000108, detail DEVICE_ADDRESS]", DiagnosticTag(d));
    // Fatal, since the next line reads the first element.
    ASSERT_EQ(1u, d.warnings.size());
    EXPECT_EQ(7719u, d.warnings[0].number);
    // The library's own words are kept beside the tool's message.
    EXPECT_EQ("READ_FILE Device Address", d.reported);

    // A value out of range: the key line is the place.
    const char key[] = "NodeAddress= 300";
    error.key = At(QZEFB_FILE_DEVICE, 15, 1);
    error.keyText = key;
    // sizeof counts the closing zero, so one is taken off: NodeAddress= 300 has 16 characters.
    error.keyLength = sizeof key - 1;
    error.valueColumn = 13;   // the value as the reader took it, its blank too
    error.valueLength = 4;
    d = DiagnosticOfReport(error, places, {w});
    EXPECT_EQ(15u, d.at.line);
    EXPECT_EQ(13u, d.at.column);
    // The end is one past the value: it starts at column 13 and is 4 long with its blank, and 13 +
    // 4 = 17.
    EXPECT_EQ(17u, d.at.endColumn);
    EXPECT_EQ("[Device 3]: NodeAddress= 300 is no valid NodeAddress; the device is left out",
              d.message);
    // A comment behind the value is not quoted as if it were the value's.
    const char commented[] = "NodeAddress= 300   ; moved";
    // Only the line grows; column and length of the value stay 13 and 4. The quoted text must
    // therefore end at the value and not at the end of the line.
    error.keyText = commented;
    error.keyLength = sizeof commented - 1;
    d = DiagnosticOfReport(error, places, {w});
    EXPECT_EQ("[Device 3]: NodeAddress= 300 is no valid NodeAddress; the device is left out",
              d.message);
    // Puts the plain line back, because the checks below measure the end against sizeof key.
    error.keyText = key;
    error.keyLength = sizeof key - 1;
    // A library that does not tell the value: the key line, no extent of the
    // tool's own.
    error.size = offsetof(QZEFbReport, valueColumn);
    d = DiagnosticOfReport(error, places, {w});
    // The mark falls back to the whole line: from column 1 to one past its 16 characters, which is
    // 17 and happens to equal sizeof key.
    EXPECT_EQ(1u, d.at.column);
    EXPECT_EQ(sizeof key, d.at.endColumn);

    // A library whose report ends before the places: no place, no crash.
    error.size = offsetof(QZEFbReport, section);
    d = DiagnosticOfReport(error, places, {w});
    EXPECT_EQ("prj", d.at.file);
    EXPECT_EQ(0u, d.at.line);
}

// A development fault points at the wiring row's field and notes each host
// record; without a wiring row its first record is the place.
TEST(CheckReports, DevelopmentFaultPointsAtTheWiringRow) {
    // The parameter's column is found by walking this text: 6 and the comma take columns 1 and 2,
    // the blank 3, FI-201 4 to 9, the next comma 10, so SP starts at 11.
    std::vector<WiringRow> rows = {Row(6, "FI-201", "SP", "6, FI-201,SP,in")};
    CheckPlaces places;
    places.project = "prj";
    // places holds only a pointer to the rows, so the vector has to outlive it. A later change to
    // rows[0] is seen by the next call without setting places again.
    places.rows = &rows;
    QZEFbRecordRef records[1];
    records[0].kind = QZEFB_RECORD_BLOCK;
    records[0].index = 1;
    records[0].at = At(QZEFB_FILE_BLKINFO, 20, 1);
    QZEFbReport r = Report(QZEFB_REPORT_ERROR, QZEFB_E_NO_PARAM, "NO_PARAM");
    r.textCount = 2;
    r.texts[0] = "FI-201";
    r.texts[1] = "SP";
    // The number by which the report finds its wiring row; Row was given the same 6.
    r.terminal = 6;
    r.recordCount = 1;
    // The report points at the local array, which must stay alive while r is in use.
    r.records = records;

    Diagnostic d = DiagnosticOfReport(r, places, {});
    EXPECT_EQ("prj/wiring.csv", d.at.file);
    EXPECT_EQ(3u, d.at.line);
    EXPECT_EQ(11u, d.at.column);   // the parameter field
    EXPECT_EQ("terminal 6: block FI-201 has no parameter SP; the terminal is left out", d.message);
    // The record goes to the related places because the wiring row has already taken the main one.
    ASSERT_EQ(1u, d.related.size());
    EXPECT_EQ("prj/Hfs/Blkinfo.hfs", d.related[0].at.file);
    EXPECT_EQ(20u, d.related[0].at.line);

    // Zero stands for no terminal, so there is no wiring row to point at.
    r.terminal = 0;
    d = DiagnosticOfReport(r, places, {});
    EXPECT_EQ("prj/Hfs/Blkinfo.hfs", d.at.file);
    // Having become the place itself, the record is not told a second time as a related one.
    EXPECT_TRUE(d.related.empty());

    // A --terminal row is named by its argument.
    rows[0].file.clear();
    r.terminal = 6;
    d = DiagnosticOfReport(r, places, {});
    EXPECT_EQ("--terminal 6, FI-201,SP,in", d.at.file);
}

TEST(CheckReports, OpenAndFolderFaultsNameTheirPath) {
    CheckPlaces places;
    places.project = "prj";
    QZEFbReport r = Report(QZEFB_REPORT_ERROR, QZEFB_E_OPEN_FILE, "OPEN_FILE");
    r.textCount = 1;
    // The text is the bare name of the table, from which both the file View.hfs and the words of
    // the message are found.
    r.texts[0] = "View";
    Diagnostic d = DiagnosticOfReport(r, places, {});
    EXPECT_EQ("prj/Hfs/View.hfs", d.at.file);
    EXPECT_EQ("cannot open View.hfs; the call goes on without views", d.message);

    // A new report rather than a changed one, so that the text View does not stay behind in it.
    r = Report(QZEFB_REPORT_ERROR, QZEFB_E_NO_DIRECTORY, "NO_DIRECTORY");
    d = DiagnosticOfReport(r, places, {});
    // With the folder itself missing there is no file to name, so the place is the Hfs folder.
    EXPECT_EQ("prj/Hfs", d.at.file);
}

// Paths as an engineer typed them, shown relative to the working folder.
TEST(CheckPlaces, PathsAreShownRelativeAndNormal) {
    // generic_string gives forward slashes on each platform, the form in which the paths are
    // shown.
    const std::string cwd = std::filesystem::current_path().generic_string();
    // A closing slash goes, dots are resolved, backslashes become slashes and the working folder
    // is taken off the front. The dot and the root must stay, since nothing would be left of them.
    struct Case {
        std::string given, shown;
    } const cases[] = {
        {"examples/x/", "examples/x"}, {"./a/../b", "b"},         {"a\\b", "a/b"},
        {".", "."},                    {cwd + "/sub", "sub"},     {"/", "/"},
    };
    for (const Case &c : cases) EXPECT_EQ(c.shown, ShownPath(c.given)) << c.given;
    // A project of . adds nothing in front: the file is shown as Hfs/View.hfs, without a leading
    // ./ before it.
    CheckPlaces here;
    here.project = ".";
    EXPECT_EQ("Hfs/View.hfs", HostFilePath(here, QZEFB_FILE_VIEW));
}

// A folder copied from Windows, whose names the library matched case-blind:
// the places name the files as the disk has them, so that an editor opens them.
TEST(CheckPlaces, HostFilesAreNamedAsSpelledOnDisk) {
#ifdef _WIN32
    // Ends the test at this point when it runs on Windows; the rest is still compiled there.
    GTEST_SKIP() << "Windows opens a file by any letter case of its name";
#endif
    ProjectFolder project(false);
    // Lower-case on purpose: the usual name is Hfs, so the expected paths can come only from
    // looking at the disk.
    std::filesystem::create_directory(project.path() + "/hfs");
    // Empty files are enough, because the names are compared and nothing is read from them.
    WriteText(project.path() + "/hfs/DEVICE.HFS", "");
    WriteText(project.path() + "/hfs/Blkinfo.hfs", "");
    CheckPlaces places = PlacesOfFolder(project.path(), nullptr);
    // The expected path starts from places.project and not from project.path(), since the shown
    // form of the folder may differ from the one given.
    EXPECT_EQ(places.project + "/hfs/DEVICE.HFS", HostFilePath(places, QZEFB_FILE_DEVICE));
    EXPECT_EQ(places.project + "/hfs/Blkinfo.hfs", HostFilePath(places, QZEFB_FILE_BLKINFO));
    // A file that is not there keeps its usual name, but under the folder's name as found.
    EXPECT_EQ(places.project + "/hfs/View.hfs", HostFilePath(places, QZEFB_FILE_VIEW));   // not there
    EXPECT_EQ(places.project + "/hfs", HfsFolderPath(places));
    // When the folder cannot be found, nothing can be read off the disk and both names are the
    // usual ones.
    CheckPlaces missing = PlacesOfFolder(project.path() + "/no-such", nullptr);
    EXPECT_EQ(missing.project + "/Hfs/Device.hfs", HostFilePath(missing, QZEFB_FILE_DEVICE));
}

// --- suggestions ------------------------------------------------------------

TEST(CheckSuggest, ClosestNamesCaseBlindNearestFirstAtMostThree) {
    // Letter case costs nothing. The next lines show the other costs: a missing letter is one
    // edit, two swapped digits are two, and from an empty word each letter is one.
    EXPECT_EQ(0u, EditDistance("fic-201", "FIC-201"));
    EXPECT_EQ(1u, EditDistance("FIC-21", "FIC-201"));
    EXPECT_EQ(2u, EditDistance("FIC-210", "FIC-201"));
    EXPECT_EQ(3u, EditDistance("", "abc"));

    // The limit grows with the word. FIC-210 has 7 letters and allows 2 edits: fic-210x needs 1
    // and FIC-201 needs 2, but FI-201 needs 3 and drops out. A two-letter word still allows one
    // edit, so PV finds PVX.
    struct Case {
        const char *word;
        // The order of expected counts: fewer edits come first, and equal ones keep the order of
        // the candidates. Of the four tags one edit away from TI-204-40 the first three stay.
        // Names that differ only in case, such as xyz-2 and XYZ-2, are both kept.
        std::vector<std::string> candidates, expected;
    } const cases[] = {
        // About a third of the word's length: FI-201 is three edits from FIC-210.
        {"FIC-210", {"TI-203", "FIC-201", "FI-201", "fic-210x"}, {"fic-210x", "FIC-201"}},
        {"ZZ-10", {"FI-101", "ZZ-11"}, {"ZZ-11"}},
        {"SP", {"PV", "OUT", "SP_HI"}, {}},                 // a short word matches nothing far
        {"PV", {"PVX", "OUT"}, {"PVX"}},
        {"TEMPERATURE-TRANSMITTER-1", {"TEMPERATURE-TRANSMITTER-2", "TEMPERATURE-TRANSMITTR-1",
                                       "TEMPERATURE-XYZ-1"},
         {"TEMPERATURE-TRANSMITTER-2", "TEMPERATURE-TRANSMITTR-1"}},   // three at the most
        {"A1", {"A1"}, {}},                                   // found is no suggestion
        {"TI-204-40", {"TI-204-41", "TI-204-42", "TI-204-43", "TI-204-44"},
         {"TI-204-41", "TI-204-42", "TI-204-43"}},
        {"XYZ-1", {"XYZ-1", "xyz-2", "XYZ-2"}, {"xyz-2", "XYZ-2"}},
    };
    for (const Case &c : cases) EXPECT_EQ(c.expected, ClosestNames(c.word, c.candidates)) << c.word;
    // A name longer than the record's field can hold never matches.
    EXPECT_EQ(std::vector<std::string>({"FIC-2011"}),
              ClosestNames("FIC-201", {"FIC-201-LONG-TAG-17", "FIC-2011"}, 16));
}

// --- the tool's notes ---------------------------------------------------------

TEST(CheckNotes, TablesTellWhatTheLibraryTakesSilently) {
    // Zeroed rows, so the names a test does not set are null pointers. The tables built here are
    // joined by tags only, with one known device, FT-1, and one known pair of rows for each rule.
    QZEFbDeviceRow devices[2] = {};
    devices[0].at = At(QZEFB_FILE_DEVICE, 1, 1);
    devices[0].PdTag = "FT-1";
    devices[1].at = At(QZEFB_FILE_DEVICE, 9, 1);
    devices[1].PdTag = "FT-1";
    QZEFbBlockRow blocks[2] = {};
    blocks[0].at = At(QZEFB_FILE_BLKINFO, 1, 1);
    blocks[0].BlockTag = "FIC-1";
    blocks[0].PdTag = "FT-1";
    blocks[1].at = At(QZEFB_FILE_BLKINFO, 12, 1);
    blocks[1].BlockTag = "PI-2";
    // No device row has this tag, which makes the block an UNKNOWN_DEVICE case; FIC-1 above names
    // FT-1 and gives no note.
    blocks[1].PdTag = "PT-2";
    QZEFbBlockParamRow params[3] = {};
    for (unsigned int i = 0; i < 3; ++i) {
        params[i].at = At(QZEFB_FILE_BLKPARAM, 1 + 5 * i, 1);
        params[i].ParameterName = i == 0 ? "PV" : "SP";
        params[i].block = i == 0 ? 0 : QZEFB_NO_ROW;
        // Zero would be a link to the first row, so the end of the chain has to be set.
        params[i].nextParam = QZEFB_NO_ROW;
    }
    QZEFbVcrUsageRow vcrs[1] = {};
    vcrs[0].at = At(QZEFB_FILE_VCRUSAGE, 4, 1);
    // The number in the section's header, which the message uses; it is not the index of the row.
    vcrs[0].sectionNumber = 7;
    vcrs[0].PdTag = "TT-9";
    QZEFbViewRow views[2] = {};
    views[0].at = At(QZEFB_FILE_VIEW, 2, 1);
    views[0].sectionNumber = 3;
    // No block has this tag, so view 3 gets a note. The other view names fic-1, which must match
    // FIC-1 and stay silent.
    views[0].BlockTag = "none-1";
    views[1].at = At(QZEFB_FILE_VIEW, 8, 1);
    views[1].BlockTag = "fic-1";   // views name blocks in any case
    QZEFbTables t = {};
    // As with reports, the size says which fields count. It is lowered near the end of this test.
    t.size = sizeof t;
    t.deviceCount = 2;
    t.devices = devices;
    t.blockCount = 2;
    t.blocks = blocks;
    t.blockParamCount = 3;
    t.blockParams = params;
    t.vcrUsageCount = 1;
    t.vcrUsages = vcrs;
    t.viewCount = 2;
    // The count of host terminals stays 0 from the zeroed struct, which brings the EMPTY_TABLE
    // note.
    t.views = views;   // no host terminals

    CheckPlaces places;
    places.project = "prj";
    std::vector<Diagnostic> notes;
    std::unique_ptr<QZEEdtIOMFbusData> record(new QZEEdtIOMFbusData());   // no devices
    // The notes arrive one by one through the callback, and their order is part of what is
    // checked. The DropCauses is empty, so the unknown tags get no word of a record that was left
    // out.
    AddTableNotes(t, *record, places, true, DropCauses(), [&notes](const Diagnostic &d) { notes.push_back(d); });
    // message is only the beginning of the text, so the table need not repeat each ending. A line
    // of 0 means the file as a whole.
    struct Expected {
        const char *rule, *file;
        unsigned int line;
        const char *message;
    } const expected[] = {
        // What the library does with an empty or repeated table is not told.
        {"EMPTY_TABLE", "prj/Hfs/Terminal.hfs", 0, "no [Terminal n] section was read"},
        {"REPEATED_PDTAG", "prj/Hfs/Device.hfs", 9, "PdTag FT-1 is repeated"},
        {"UNKNOWN_DEVICE", "prj/Hfs/Blkinfo.hfs", 12, "block PI-2 names the device PT-2"},
        {"UNKNOWN_BLOCK", "prj/Hfs/Blkparam.hfs", 6, "parameter SP and the 1 after it belong"},
        {"UNKNOWN_DEVICE", "prj/Hfs/Vcrusage.hfs", 4, "VCR usage 7 names the device TT-9"},
        {"UNKNOWN_BLOCK", "prj/Hfs/View.hfs", 2, "view 3 names the block none-1"},
    };
    // Fatal, because the loop uses the index of a note to read expected, and a surplus note would
    // run past its end.
    ASSERT_EQ(sizeof expected / sizeof expected[0], notes.size());
    for (size_t i = 0; i < notes.size(); ++i) {
        SCOPED_TRACE(expected[i].rule);
        EXPECT_EQ(DIAGNOSTIC_NOTE, notes[i].kind);
        EXPECT_EQ(expected[i].rule, notes[i].name);
        EXPECT_EQ(expected[i].file, notes[i].at.file);
        EXPECT_EQ(expected[i].line, notes[i].at.line);
        EXPECT_EQ(0u, notes[i].message.find(expected[i].message)) << notes[i].message;
    }
    // The first two are compared in full as well, since a beginning alone would let further words
    // about what the library does slip through.
    EXPECT_EQ("no [Terminal n] section was read", notes[0].message);
    EXPECT_EQ("PdTag FT-1 is repeated", notes[1].message);
    ASSERT_EQ(1u, notes[1].related.size());
    EXPECT_EQ(1u, notes[1].related[0].at.line);   // the first one

    // The names as the files write them, where the library tells them; the
    // notes still find the tags the library compares.
    const QZEFbWrittenNames writtenDevices[2] = {{nullptr, "ft-1", nullptr}, {nullptr, "Ft-1", nullptr}};
    // The members are the block tag, the device tag and the parameter name. pi_2 differs from PI-2
    // by more than its case, so a message shows plainly which of the two names it took.
    const QZEFbWrittenNames writtenBlocks[2] = {{"fic-1", "ft-1", nullptr}, {"pi_2", "pt-2", nullptr}};
    const QZEFbWrittenNames writtenParams[3] = {{nullptr, nullptr, "P_V"}, {nullptr, nullptr, "s_p"},
                                                {nullptr, nullptr, "S-P"}};
    const QZEFbWrittenNames writtenVcrs[1] = {{nullptr, "tt-9", nullptr}};
    // These arrays run beside the tables: entry i belongs to row i, so each needs as many entries
    // as its table has rows.
    t.writtenDevices = writtenDevices;
    t.writtenBlocks = writtenBlocks;
    t.writtenBlockParams = writtenParams;
    t.writtenVcrUsages = writtenVcrs;
    // The two loose parameters are written s_p and S-P, and the note uses the spelling of the
    // first. The views have no written names here, so view 3 keeps the name from its row.
    const char *const written[] = {"no [Terminal n] section was read", "PdTag Ft-1 is repeated",
                                   "block pi_2 names the device pt-2", "parameter s_p and the 1 after it belong",
                                   "VCR usage 7 names the device tt-9", "view 3 names the block none-1"};
    // A list of its own, so the notes of the first call are not counted again.
    std::vector<Diagnostic> writtenNotes;
    AddTableNotes(t, *record, places, true, DropCauses(),
                  [&writtenNotes](const Diagnostic &d) { writtenNotes.push_back(d); });
    ASSERT_EQ(sizeof written / sizeof written[0], writtenNotes.size());
    for (size_t i = 0; i < writtenNotes.size(); ++i)
        EXPECT_EQ(0u, writtenNotes[i].message.find(written[i])) << writtenNotes[i].message;
    // The middle value is the index of the row, by which the written name is looked up.
    EXPECT_EQ("block fic-1 is here", RecordMessage({QZEFB_RECORD_BLOCK, 0, blocks[0].at}, &t));
    // A library whose tables end before them: the tables' own names.
    t.size = offsetof(QZEFbTables, writtenDevices);
    EXPECT_EQ("block FIC-1 is here", RecordMessage({QZEFB_RECORD_BLOCK, 0, blocks[0].at}, &t));
    EXPECT_EQ("parameter PV is here", RecordMessage({QZEFB_RECORD_BLOCK_PARAM, 0, params[0].at}, &t));
}

// A record left out is named as its section writes it, and found by the tag
// the library compares; a library whose drops end before the written names
// gives the names as read.
TEST(CheckNotes, ARecordLeftOutIsNamedAsWritten) {
    QZEFbDrop drop = {};
    drop.size = sizeof drop;
    drop.cause = QZEFB_DROP_MISSING_ITEM;
    // A record left out has no row in the tables; its kind and its place are what is left to tell
    // it by.
    drop.record = {QZEFB_RECORD_BLOCK, QZEFB_NO_ROW, At(QZEFB_FILE_BLKINFO, 3, 1)};
    // The tag the library compares and the one written are kept apart: this one is for finding,
    // writtenBlockTag for showing.
    drop.BlockTag = "FI_1";
    drop.PdTag = "FT-1";
    drop.writtenBlockTag = "fi_1";
    drop.writtenPdTag = "ft-1";
    DropCauses written;
    // The places and the text are left empty, as the test asks only for the name.
    written.TakeDrop(drop, SourcePlace(), "", SourcePlace());
    // Fatal, because the next line goes through the returned pointer.
    ASSERT_NE(nullptr, written.ByTag(QZEFB_RECORD_BLOCK, "FI_1"));
    // Searched in lower case this time, which must find the same entry; the name comes back as
    // written.
    EXPECT_EQ("block fi_1", written.ByTag(QZEFB_RECORD_BLOCK, "fi_1")->what);
    // Cuts off the written names while leaving them in the struct. A second DropCauses takes the
    // drop, so that the first entry cannot answer for it.
    drop.size = offsetof(QZEFbDrop, writtenBlockTag);
    DropCauses read;
    read.TakeDrop(drop, SourcePlace(), "", SourcePlace());
    ASSERT_NE(nullptr, read.ByTag(QZEFB_RECORD_BLOCK, "FI_1"));
    EXPECT_EQ("block FI_1", read.ByTag(QZEFB_RECORD_BLOCK, "FI_1")->what);
}

// --- writers ----------------------------------------------------------------

std::vector<Diagnostic> Sample() {
    // kind is not set here; the writers tell this one as an error, so that is what a new
    // Diagnostic starts as.
    Diagnostic error;
    error.number = QZEFB_E_NO_TAG;
    error.name = "NO_TAG";
    error.texts = {"FIC-210"};
    error.reported = "NO_TAG FIC-210";
    error.message = "terminal 5: no block has the tag FIC-210; the terminal is left out";
    error.at.file = "prj/wiring.csv";
    error.at.line = 6;
    // Column 3 is where FIC-210 starts in the text below, behind the 5 and its comma. No end is
    // given, so the text form marks a single column.
    error.at.column = 3;
    error.at.text = "5,FIC-210,PV,in";
    // Lets the text writer show the source line. The two notes do not set it and are printed
    // without one.
    error.at.lineKnown = true;
    error.terminal = 5;
    // Added with an empty place, which the next three lines fill in.
    error.related.push_back({SourcePlace(), "the block is here"});
    error.related[0].at.file = "prj/Hfs/Blkinfo.hfs";
    error.related[0].at.line = 30;
    error.related[0].at.column = 1;
    error.suggestions = {"FIC-201"};
    Diagnostic note;
    note.kind = DIAGNOSTIC_NOTE;
    note.name = "EMPTY_TABLE";
    note.message = "no [Terminal n] section was read; no terminal can be developed";
    // A file with no line: the text form then has no numbers behind the name, and JSON has no
    // terminal for it either.
    note.at.file = "prj/Hfs/Terminal.hfs";
    // Copied from the note, so it keeps that kind. The blank in its folder name is there for the
    // file URI of SARIF, which must turn it into %20.
    Diagnostic bytes = note;   // a text of any bytes
    bytes.name = "UNKNOWN_DEVICE";
    // A byte that is not UTF-8 here, a control character and a quote. Text shows the first two as
    // escapes, while JSON must still come out as valid.
    bytes.message = "block \xC4\x01\"x names the device";
    bytes.at.file = "prj dir/Hfs/Blkinfo.hfs";
    bytes.at.line = 2;
    // The tests reach these by index, so new samples belong at the end.
    return {error, note, bytes};
}

TEST(CheckWriters, TextHasTheCompilersFormWithCaretNotesAndSummary) {
    // Compared as one string, which also fixes the order: headline, source line and caret,
    // suggestion, then related places. The suggestion repeats the error's own place. A code number
    // stands in the tag only for the library's error, as the tool's notes have none.
    EXPECT_EQ("prj/wiring.csv:6:3: error: terminal 5: no block has the tag FIC-210; the terminal "
              "is left out [NO_TAG 0x2000016C]\n"
              "    6 | 5,FIC-210,PV,in\n"
              "      |   ^\n"
              "prj/wiring.csv:6:3: note: did you mean FIC-201?\n"
              "prj/Hfs/Blkinfo.hfs:30:1: note: the block is here\n"
              "prj/Hfs/Terminal.hfs: note: no [Terminal n] section was read; no terminal can be "
              "developed [EMPTY_TABLE]\n"
              "prj dir/Hfs/Blkinfo.hfs:2: note: block \\xC4\\x01\"x names the device [UNKNOWN_DEVICE]\n"
              "prj: 1 error, 0 warnings, 2 notes\n",
              WriteAll([](std::ostream &out) { return MakeTextWriter(out); }, Sample()));
}

// The caret line under the whole value, past escapes; a long line cut to a
// window around it.
TEST(CheckWriters, TextCaretUnderTheWholeValueAndLongLinesCut) {
    struct Case {
        // Columns count bytes of this text, but the caret counts what is shown. Each of the two
        // odd bytes after Tag= is shown as four characters, so the 4 bytes from column 5 to 9
        // become 4 + 4 + 2 = 10 marks.
        std::string text;
        // endColumn is one past the last marked column, and 0 means that only the start is known.
        // For BlockIndex=70000 the columns 12 to 17 give 17 - 12 = 5 marks.
        unsigned int column, endColumn;
        // In the long line the value starts at column 202. The cut keeps the 40 characters before
        // it, 39 a's and the equals sign, and 120 in all; with the three dots in front, the caret
        // line begins with 43 blanks.
        std::string line, caret;
    } const cases[] = {
        {"BlockIndex=70000", 12, 17, "BlockIndex=70000", "           ^~~~~"},
        {"5,FIC-210,PV,in", 3, 0, "5,FIC-210,PV,in", "  ^"},
        {"Tag=\x01\x9B" "AB", 5, 9, "Tag=\\x01\\x9BAB", "    ^~~~~~~~~~"},
        {"Tag=\xC3\xA9X", 7, 8, "Tag=\xC3\xA9X", "     ^"},   // a character is one column
        {"Key=", 5, 0, "Key=", "    ^"},                       // an empty value: behind the line
        {std::string(200, 'a') + "=VALUE" + std::string(200, 'b'), 202, 207,
         "..." + std::string(39, 'a') + "=VALUE" + std::string(75, 'b') + "...",
         std::string(3 + 40, ' ') + "^~~~~"},
    };
    for (const Case &c : cases) {
        SourcePlace at;
        at.text = c.text;
        at.line = 1;
        at.column = c.column;
        at.endColumn = c.endColumn;
        // Set by hand here, because no file is read for these places.
        at.lineKnown = true;
        std::string line, caret;
        ShownSourceLine(at, &line, &caret);
        EXPECT_EQ(c.line, line) << c.text;
        EXPECT_EQ(c.caret, caret) << c.text;
    }
}

// Colours on a terminal only, at most N diagnostics with a line that says how
// many more, folded ones told by their leader's notes, a total of folders.
TEST(CheckWriters, TextColoursLimitFoldsAndTotal) {
    std::vector<Diagnostic> sample = Sample();
    // A fold note belongs to the leader, so the text form can tell the folded ones without
    // printing them.
    sample[0].foldNotes.push_back("and 2 more terminals of block FIC-210, told alike: 6, 7");
    // Copied after the fold note was added, so the note would appear twice if folded diagnostics
    // were printed.
    Diagnostic folded = sample[0];
    folded.folded = true;
    folded.message = "a folded one";
    // Put right behind its leader. The sample now has four diagnostics, of which three are to be
    // printed.
    sample.insert(sample.begin() + 1, folded);
    auto write = [&sample](const TextOptions &options, int folders) {
        std::ostringstream out;
        // One writer serves all the folders of a call, so the limit and the total run across them.
        std::unique_ptr<DiagnosticWriter> writer = MakeTextWriter(out, options);
        for (int f = 0; f < folders; ++f) {
            writer->BeginFolder("prj");
            for (const Diagnostic &d : sample) writer->Write(d);
            FolderSummary summary;
            summary.folder = "prj";
            // Set by hand, so the numbers in the summary lines come from here and not from the
            // sample.
            summary.errors = 2;
            summary.causes = 1;
            summary.consequences = 1;
            writer->EndFolder(summary);
        }
        writer->Finish();
        return out.str();
    };
    std::string plain = write(TextOptions(), 1);
    EXPECT_EQ(std::string::npos, plain.find('\x1b'));
    EXPECT_EQ(std::string::npos, plain.find("a folded one"));
    // The note stands at the leader's own place, as the suggestion does.
    EXPECT_NE(std::string::npos,
              plain.find("prj/wiring.csv:6:3: note: and 2 more terminals of block FIC-210, told alike: 6, 7\n"));
    EXPECT_NE(std::string::npos, plain.find("prj: 2 errors (1 root cause, 1 consequence), 0 warnings, 0 notes\n"));
    // With a single folder a total would only repeat the summary, so there is none.
    EXPECT_EQ(std::string::npos, plain.find("total:"));

    TextOptions coloured;
    coloured.colour = true;
    std::string colours = write(coloured, 1);
    EXPECT_NE(std::string::npos, colours.find("\x1b[1;31merror\x1b[0m"));
    EXPECT_NE(std::string::npos, colours.find("\x1b[1;36mnote\x1b[0m"));

    TextOptions capped;
    capped.maxDiagnostics = 2;
    std::string few = write(capped, 2);
    // This name belongs to the third printed diagnostic. The first folder uses up the limit of 2,
    // so it is seen in neither folder.
    EXPECT_EQ(std::string::npos, few.find("UNKNOWN_DEVICE"));
    // Two folders with three unfolded diagnostics each make 6, and 6 - 2 = 4. Folded ones are not
    // counted, and the limit is for the whole call, not for each folder.
    EXPECT_NE(std::string::npos,
              few.find("fbtrns check: 4 more diagnostics not shown (--max-diagnostics 2); "
                       "--format json and --format sarif hold them all\n"));
    // The total adds up the two summaries, so the limit does not lower it: 2 + 2 = 4 errors.
    EXPECT_NE(std::string::npos,
              few.find("total: 2 folders, 4 errors (2 root causes, 2 consequences), 0 warnings, 0 notes\n"));
}

// Scripts read this form, so the names of the members and their order are compared as whole lists.
// A member that is added, renamed or moved fails here, which is the moment to think about
// formatVersion.
TEST(CheckWriters, JsonHasAVersionAnObjectPerFolderAndEveryField) {
    std::vector<Diagnostic> sample = Sample();
    // One past FIC-210, which has 7 letters from column 3: 3 + 7 = 10.
    sample[0].at.endColumn = 10;
    sample[0].related[0].role = RELATED_BLOCK;
    sample[1].at.origin = PLACE_STANDARD_INPUT;
    JsonValue json = Parsed(WriteAll(MakeJsonWriter, sample));
    EXPECT_EQ(std::vector<std::string>({"formatVersion", "folders", "total"}), json.Keys());
    EXPECT_EQ(2, json["formatVersion"].number);
    ASSERT_EQ(1u, json["folders"].items.size());
    const JsonValue &folder = json["folders"][0];
    // The folder's members hold its diagnostics as well as its counts, so a reader needs no second
    // place for the result.
    EXPECT_EQ(std::vector<std::string>({"folder", "diagnostics", "result", "resultName", "errors",
                                        "warnings", "notes", "causes", "consequences"}),
              folder.Keys());
    const JsonValue &d = folder["diagnostics"][0];
    // The first sample has no detail and no end of its own at the start, yet the members are
    // there: a reader may count on the list being complete.
    EXPECT_EQ(std::vector<std::string>({"kind", "number", "code", "name", "detail", "detailName",
                                        "texts", "reported", "message", "file", "line", "column",
                                        "endColumn", "origin", "terminal", "related", "warnings",
                                        "suggestions", "effect", "consequence"}),
              d.Keys());
    EXPECT_EQ("error", d["kind"].text);
    EXPECT_EQ((double)QZEFB_E_NO_TAG, d["number"].number);
    // The same number as above, written as a string of eight hexadecimal digits, which is how the
    // text form shows it.
    EXPECT_EQ("0x2000016C", d["code"].text);
    EXPECT_EQ(10, d["endColumn"].number);
    EXPECT_EQ("file", d["origin"].text);
    EXPECT_EQ(5, d["terminal"].number);
    EXPECT_EQ("block", d["related"][0]["role"].text);
    EXPECT_EQ(30, d["related"][0]["line"].number);
    EXPECT_EQ("FIC-201", d["suggestions"][0].text);
    // A diagnostic without a terminal has null here, so a reader does not take 0 for a terminal
    // number.
    EXPECT_EQ(JsonValue::Null, folder["diagnostics"][1]["terminal"].type);   // none
    EXPECT_EQ("standard input", folder["diagnostics"][1]["origin"].text);
    // The lone byte C4 has become the two UTF-8 bytes of U+00C4, since JSON must be UTF-8. The
    // control character and the quote come back unchanged from the parser.
    EXPECT_EQ("block \xC3\x84\x01\"x names the device", folder["diagnostics"][2]["message"].text);
    EXPECT_EQ(2, folder["notes"].number);
    // Taken from the folder summaries; with one folder it equals that folder's count.
    EXPECT_EQ(2, json["total"]["notes"].number);

    // A folder with nothing to tell must still give JSON that parses.
    JsonValue none = Parsed(WriteAll(MakeJsonWriter, {}));
    EXPECT_TRUE(none["folders"][0]["diagnostics"].items.empty());
}

// Rules for code scanning, file URIs of absolute paths and relative ones
// under the working folder, a region for every result in a file, and a
// location of its own for a place that is no file.
TEST(CheckWriters, SarifHasRulesRegionsAndALocationForEveryPlace) {
    std::vector<Diagnostic> sample = Sample();
    sample[0].at.endColumn = 10;
    // An absolute path, so its URI has to be complete and needs no base folder.
    sample[1].at.file = "/abs/prj/Hfs/Terminal.hfs";
    Diagnostic argument = sample[0];
    // Clears the copied line and columns, so the place is nothing but the name of an argument.
    argument.at = SourcePlace();
    argument.at.file = "--terminal 5,FIC-210,PV,in";
    // Marks the place as no file. It must become a logical location, since a file URI made from an
    // argument would lead nowhere.
    argument.at.origin = PLACE_COMMAND_LINE;
    sample.push_back(argument);
    JsonValue log = Parsed(WriteAll(
        [](std::ostream &out) { return MakeSarifWriter(out, SarifTool{"1.0.0", "https://fbtrns.example/"}); },
        sample));
    EXPECT_EQ("2.1.0", log["version"].text);
    ASSERT_EQ(1u, log["runs"].items.size());
    const JsonValue &run = log["runs"][0];
    const JsonValue &driver = run["tool"]["driver"];
    EXPECT_EQ("fbtrns", driver["name"].text);
    EXPECT_EQ("https://fbtrns.example/", driver["informationUri"].text);
    std::vector<std::string> rules;
    for (const JsonValue &rule : driver["rules"].items) {
        rules.push_back(rule["id"].text);
        // Each rule has to carry its texts, not only its id, because a viewer shows them beside
        // the results.
        EXPECT_EQ(std::vector<std::string>({"id", "name", "shortDescription", "fullDescription", "help"}),
                  rule.Keys());
    }
    // Four results but three rules: NO_TAG is used twice and listed once. The order is that of
    // first use, and ruleIndex counts in it.
    EXPECT_EQ(std::vector<std::string>({"NO_TAG", "EMPTY_TABLE", "UNKNOWN_DEVICE"}), rules);
    // Errors found in a project are results. They do not mean that the tool itself failed.
    EXPECT_TRUE(run["invocations"][0]["executionSuccessful"].boolean);
    // Only the beginning can be compared, as the rest is the working folder of the machine.
    EXPECT_EQ(0u, run["originalUriBaseIds"]["WORKINGDIR"]["uri"].text.find("file:///"));

    const JsonValue &results = run["results"];
    ASSERT_EQ(4u, results.items.size());
    EXPECT_EQ("NO_TAG", results[0]["ruleId"].text);
    EXPECT_EQ(0, results[0]["ruleIndex"].number);
    EXPECT_EQ("error", results[0]["level"].text);
    // The suggestion is part of the message text here, where the text form gives it a note line of
    // its own.
    EXPECT_NE(std::string::npos, results[0]["message"]["text"].text.find("Did you mean FIC-201?"));
    const JsonValue &physical = results[0]["locations"][0]["physicalLocation"];
    EXPECT_EQ("prj/wiring.csv", physical["artifactLocation"]["uri"].text);
    // A relative URI needs this name to be resolved; it refers to the WORKINGDIR entry checked
    // above.
    EXPECT_EQ("WORKINGDIR", physical["artifactLocation"]["uriBaseId"].text);
    EXPECT_EQ(6, physical["region"]["startLine"].number);
    EXPECT_EQ(3, physical["region"]["startColumn"].number);
    // SARIF also counts the end column as one past the last character, so the 10 goes through
    // unchanged.
    EXPECT_EQ(10, physical["region"]["endColumn"].number);
    EXPECT_EQ(30, results[0]["relatedLocations"][0]["physicalLocation"]["region"]["startLine"].number);
    EXPECT_EQ("note", results[1]["level"].text);
    const JsonValue &whole = results[1]["locations"][0]["physicalLocation"];
    EXPECT_EQ("file:///abs/prj/Hfs/Terminal.hfs", whole["artifactLocation"]["uri"].text);
    // The sample has no line, but a region's lines start at 1 in SARIF, so the 0 may not be
    // written as it is.
    EXPECT_EQ(1, whole["region"]["startLine"].number);   // the whole file
    EXPECT_EQ("prj%20dir/Hfs/Blkinfo.hfs",
              results[2]["locations"][0]["physicalLocation"]["artifactLocation"]["uri"].text);
    // The fourth result has a name under logicalLocations in place of a file.
    EXPECT_EQ("--terminal 5,FIC-210,PV,in",
              results[3]["locations"][0]["logicalLocations"][0]["name"].text);

    JsonValue empty = Parsed(WriteAll(
        [](std::ostream &out) { return MakeSarifWriter(out, SarifTool{"1", "https://fbtrns.example/"}); }, {}));
    EXPECT_TRUE(empty["runs"][0]["results"].items.empty());

    std::ostringstream failed;
    // Writes a whole log by itself, without a writer and its folders, for a run that stopped at
    // its input before there was anything to check.
    WriteSarifInputError(failed, SarifTool{"1", "https://fbtrns.example/"}, "w.csv:3: no such terminal");
    JsonValue stopped = Parsed(failed.str());
    const JsonValue &invocation = stopped["runs"][0]["invocations"][0];
    EXPECT_FALSE(invocation["executionSuccessful"].boolean);
    // The reason for the stop is told as a notification about the run. It is no result, so the
    // list of results stays empty.
    EXPECT_EQ("w.csv:3: no such terminal",
              invocation["toolExecutionNotifications"][0]["message"]["text"].text);
    EXPECT_TRUE(stopped["runs"][0]["results"].items.empty());
}

}  // namespace
