/* SPDX-License-Identifier: MIT */
// The observer of one call, as the stages see it. A call of the observed
// entry with an observer is observed; every other call is not, and each hook
// below then costs the test of one pointer, made per call, file or reading
// pass, never per line. What an observation keeps comes from the C heap:
// without it the observer is told less, and the call does the same.
// Internal to the library.
#ifndef QZEFB_OBSERVER_INTERNAL_H
#define QZEFB_OBSERVER_INTERNAL_H

#include <stddef.h>
#include <stdint.h>
#include <string.h>

#include <exception>
#if defined(__GLIBCXX__)
#include <cxxabi.h>
#endif

#include "GetHostFileSetReader.h"
#include "QZEFbTrns/QZEFbObserver.h"

struct HostFileSet;
struct HfsReading;
struct HfsObservation;

// Lines counted forward over a reading pass for the places of the rows it
// stores, which mostly stand in file order: the LFs in front of each row are
// counted once, while its bytes are at hand, and no row needs the index.
struct HfsLineSweep {
    const char *at;              // every LF from the file's start to here is counted
    unsigned int line;           // the line of at
};

// Where the lines of the file being read stand: counted forward from the
// place asked for last, and by an index of every line's start once a place
// behind that one is asked for.
struct HfsLinePlaces {
    const char *begin;           // behind a byte order mark: line 1, column 1
    const char *end;
    const char *counted;         // every LF in front of it is counted
    unsigned int line;           // the line of counted
    const char *lineStart;       // where that line begins
    uint32_t *starts;            // the index: offset of the start of line i + 1
    unsigned int startCount;
    bool indexFailed;            // no memory for it: counted from begin instead
};

// A list the observation keeps, in the order added; once there is no room
// for an item it keeps no more (those kept stay).
template <typename T>
struct HfsKeptList {
    HfsScratch<T> items;
    size_t count = 0;
    size_t room = 0;
    bool failed = false;
    void Add(const T &item) {
        if (failed || !items.RoomFor(count, &room)) {
            failed = true;
            return;
        }
        items[count++] = item;
    }
    // n items at once, the room doubled as Add doubles it.
    void AddAll(const T *from, size_t n) {
        while (!failed && count + n > room) failed = !items.RoomFor(room, &room);
        if (failed) return;
        memcpy(&items[count], from, n * sizeof(T));
        count += n;
    }
    // Room for n more at once, where their number is known: no growing on
    // the way (its copies and fresh pages); without the memory, grown later.
    void Reserve(size_t n) {
        if (failed || count + n <= room || count + n > 0xFFFFFFFFu || !items.Grow(count + n)) return;
        room = count + n;
    }
};

// The places of one table's rows, in row order, in the file of the table.
// Rows are many: each keeps its line (0 for none), and only the few whose
// header does not begin its line keep a column.
struct HfsColumnAt {
    uint32_t row;
    uint32_t column;
};

struct HfsRowPlaces {
    HfsKeptList<uint32_t> lines;
    HfsKeptList<HfsColumnAt> columns;  // by row, rising
    void Add(const QZEFbLocation &at) {
        if (at.line != 0 && at.column != 1) AddColumn(at.column);
        lines.Add(at.line);
    }
    QZEFbLocation At(int file, size_t row) const;

private:
    void AddColumn(unsigned int column);
};

// Where a view's parameter places begin among those kept, which are kept in
// the order stored: view by view, each view's parameters in their order.
struct HfsViewParamStart {
    uint32_t view;
    uint32_t first;
};

// A view whose parameter list was emptied, and how many of its parameters
// were read before the section that emptied it.
struct HfsEmptiedView {
    uint32_t view;
    uint32_t read;
};

// The names the tables hold normalised, as their sections write them.
enum { HFS_WRITTEN_BLOCK_TAG, HFS_WRITTEN_PD_TAG, HFS_WRITTEN_PARAMETER_NAME, HFS_WRITTEN_NAMES };

// The names of one section as its key lines write them: for each, the value
// the reader took last, cut as it cuts it; null for a name it did not take.
struct HfsWrittenSection {
    const char *at[HFS_WRITTEN_NAMES];
    size_t length[HFS_WRITTEN_NAMES];
};

// The observation of one call: the observer's callbacks and context, as far
// as its size holds them, and what the call has told of itself so far.
struct HfsObservation {
    void (*report)(void *context, const QZEFbReport *report) = nullptr;
    void (*tables)(void *context, const QZEFbTables *tables) = nullptr;
    void (*dropped)(void *context, const QZEFbDrop *drop) = nullptr;
    void (*unread)(void *context, const QZEFbUnreadLine *line) = nullptr;
    void *context = nullptr;
    unsigned int reports = 0;            // the reports made so far
    const char *folder = nullptr;        // the entry's argument
    const HostFileSet *set = nullptr;    // once the entry has made it
    // The reading context: the file mapped, and the reading pass over it.
    int file = QZEFB_FILE_NONE;          // QZEFbHostFile
    HfsLinePlaces lines = {};
    HfsLineSweep sweep = {};
    const HfsReading *reading = nullptr;
    // Record places, for development's reports and the tables view: the six
    // tables by QZEFbRecordKind (the pair terminal is a host terminal), each
    // by position, and the views' parameter lists.
    HfsRowPlaces rows[QZEFB_RECORD_END_];
    HfsRowPlaces viewParams;
    HfsKeptList<HfsViewParamStart> viewParamStarts;
    // The wired terminals as development took them up, and of each the view
    // of its block whose list was emptied that held its parameter; the views
    // emptied, each with the parameters read before its bad section.
    QZEFbWiredTerminal wired[QZE_FB_TERMINALS];
    unsigned int emptiedViews[QZE_FB_TERMINALS];
    unsigned int wiredCount = 0;
    HfsKeptList<HfsEmptiedView> emptied;
    // The rows' names as written, by QZEFbRecordKind: HFS_WRITTEN_NAMES a
    // row, each 1 + its place in writtenText, or 0 where it is written as
    // the tables hold it (the most names); the texts zero-terminated.
    HfsKeptList<uint32_t> written[QZEFB_RECORD_END_];
    HfsKeptList<char> writtenText;
    // For the tables view alone: by block parameter row, the BlockTag its
    // section gave, as compared (the stored parameter holds none), 1 + its
    // place in writtenText; a run of one tag shares one text.
    HfsKeptList<uint32_t> paramBlockTags;
};

// The entry's scope: the call's observation, or none, is the thread's current
// one while the entry runs (a call made from a callback has its own), and
// what it kept is released however the entry ends.
class HfsObservedCall {
public:
    HfsObservedCall(const QZEFbObserver *observer, const char *folder);
    ~HfsObservedCall();
    HfsObservedCall(const HfsObservedCall &) = delete;
    HfsObservedCall &operator=(const HfsObservedCall &) = delete;

    // The call's work context, for the places of development's reports and
    // the tables view.
    void Attach(const HostFileSet *set);
    // The tables callback, once the tables are developed.
    void ShowTables();

private:
    HfsObservation observation_;
    HfsObservation *current_;    // &observation_, or null when unobserved
    HfsObservation *previous_;
};

// The thread's current observation, or null.
HfsObservation *CurrentObservation();

// An exception that leaves a callback is caught here, at the library's
// boundary: the observer is told nothing more in this call, and the call
// goes on as the entry would (a C caller has no frames to unwind, and an
// observer cannot change the call). Only a thread's cancellation unwinds on,
// and everything the call holds has an owner that releases it.
void SilenceObservation(HfsObservation *observation);
template <typename Arg>
void Tell(HfsObservation *observation, void (*callback)(void *, const Arg *), const Arg *arg) {
    try {
        callback(observation->context, arg);
    }
#if defined(__GLIBCXX__)
    catch (abi::__forced_unwind &) {
        SilenceObservation(observation);
        throw;
    }
#endif
    catch (...) {
        SilenceObservation(observation);
    }
}

// One report as the reporters make it, with the text handed to the
// environment. Warnings have no reporting site.
struct HfsReportFacts {
    int kind;                    // QZEFbReportKind
    unsigned int number;
    const char *name;
    unsigned int textCount;
    const char *texts[3];
    unsigned int numberCount;
    unsigned int numbers[3];
    const char *message;
    const char *sourceFile;
    unsigned int sourceLine;
};

// The reporters: every report of the call, right after the environment has it.
void ObserveReport(const HfsReportFacts *facts);

// The reading context. A host file mapped (begin behind a byte order mark),
// and released; a reading pass over it, for its lifetime (the reading keeps
// the observation, or null).
void ObserveFileMapped(const char *baseName, const char *begin, const char *end);
void ObserveFileReleased();
class HfsObservedPass {
public:
    explicit HfsObservedPass(HfsReading *reading);  // sets reading->observation
    ~HfsObservedPass();
    HfsObservedPass(const HfsObservedPass &) = delete;
    HfsObservedPass &operator=(const HfsObservedPass &) = delete;
};
// A reading pass will store up to sections sections of its kind (of view
// parameters for a pass over them).
void ObserveSections(HfsObservation *observation, const HfsReading *reading, unsigned int sections);
// The section just read was stored at position k of its table; a view's
// parameter section at position param of the list of view.
void ObserveStored(HfsObservation *observation, const HfsReading *reading, unsigned int k);
void ObserveStoredViewParam(HfsObservation *observation, const HfsReading *reading,
                            unsigned int view, unsigned int param);

// Drops. The reports made so far in the call (0 when unobserved), for the
// first report of a drop; a section of the reading just stored nowhere, for
// cause; a record of the set (kind and table position) left out by
// development; the VCR usages of a device from position i on that VCR
// development would have taken.
unsigned int ObservedReports();
void ObserveSectionDropped(HfsObservation *observation, const HfsReading *reading, int cause,
                           int kind, unsigned int index, unsigned int reportsBefore);
void ObserveRecordDropped(int cause, int kind, unsigned int index, unsigned int reportsBefore);
void ObserveVcrUsagesDropped(const HostFileSet *set, unsigned int i, unsigned int reportsBefore);
// The list of view row view was emptied after its first paramsRead
// parameters were read.
void ObserveViewEmptied(HfsObservation *observation, unsigned int view, unsigned int paramsRead);
// Development took a wired terminal up as far as its step got.
void ObserveTerminalStep(const HostFileSet *set);
// The file being read is read through: its lines that no reader took, for
// the unread callback.
void ObserveFileRead();

// Places: the line and column of the byte at, in the file lines are kept for.
QZEFbLocation LocateByte(HfsObservation *observation, const char *at);
// The header of the section whose key lines begin at keys: its place, and its
// line without the line end (text may be null: not asked for).
QZEFbLocation LocateHeader(HfsObservation *observation, const char *keys, const char **text,
                           size_t *length);
// The key line that value stands in: its place (its first non-blank byte),
// and the line without the line end.
QZEFbLocation LocateKeyLine(HfsObservation *observation, const char *value, const char **text,
                            size_t *length);
void ReleaseLinePlaces(HfsLinePlaces *lines);


// The place of record index of a table of kind, or none; of parameter param
// of view view.
QZEFbLocation RowPlace(const HfsObservation *observation, int kind, unsigned int index);
QZEFbLocation ViewParamPlace(const HfsObservation *observation, unsigned int view, unsigned int param,
                             size_t *start);
// The place of the header of the section whose key lines begin at keys, in
// the file being read: swept forward from the row before, or, in front of
// it, as LocateHeader finds it.
QZEFbLocation RowHeaderPlace(HfsObservation *observation, const char *keys);
void BeginLineSweep(HfsObservation *observation);
// Whether the observer may ask for the places of rows: by a report, a drop
// or the tables view.
inline bool WantsRowPlaces(const HfsObservation *observation) {
    return observation->report != nullptr || observation->tables != nullptr ||
           observation->dropped != nullptr;
}

// Whether the readers keep the rows' names as written: for the tables view
// and the drops alone.
inline bool WantsWrittenNames(const HfsObservation *observation) {
    return observation->tables != nullptr || observation->dropped != nullptr;
}
// The names of the section just read, from its key lines.
void FindWrittenNames(const HfsObservation *observation, const HfsReading *reading,
                      HfsWrittenSection *names);
// Keeps the names of the section just stored at row k of its table.
void KeepWrittenNames(HfsObservation *observation, const HfsReading *reading, unsigned int k);
// Keeps the BlockTag of the block parameter section just stored at row k.
void KeepParamBlockTag(HfsObservation *observation, const HfsReading *reading, unsigned int k);
// The BlockTag, as compared, of block parameter row k; null where the tags
// of the first rows rows are not all kept.
const char *ParamBlockTag(const HfsObservation *observation, unsigned int rows, unsigned int k);
// Whether the names of the first rows rows of the table of kind are kept.
bool WrittenNamesKept(const HfsObservation *observation, int kind, unsigned int rows);
// Name slot of row index of the table of kind as written, where the tables
// hold it as held: the kept text, or held itself; null for a null held.
const char *WrittenName(const HfsObservation *observation, int kind, unsigned int index, int slot,
                        const char *held);

// The tables view of the set, handed to the tables callback; false when its
// memory could not be had.
bool ShowObservedTables(HfsObservation *observation);

// The record kind of a section kind (a view parameter's for kind 7), or
// QZEFB_RECORD_NONE.
int RecordKindOfSection(HfsSectionKind kind);

// The file of a reader's base name ("Device"), or QZEFB_FILE_NONE.
int HostFileOfBaseName(const char *baseName);

#endif
