/* SPDX-License-Identifier: MIT */
// One folder's check: the observer's callbacks of one call made into
// diagnostics, each written as soon as what it says is known, so that a
// call of millions of reports costs no more memory than the library's tables.
#ifndef FBTRNS_FOLDERCHECK_H
#define FBTRNS_FOLDERCHECK_H

#include <deque>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "CheckPlaces.h"
#include "Diagnostic.h"
#include "DropCauses.h"
#include "QZEFbTrns/QZEFbObserver.h"

class FolderCheck {
public:
    FolderCheck(const CheckPlaces &places, const QZEEdtIOMFbusData &record, DiagnosticWriter &writer);

    // The observer's callbacks.
    void OnReport(const QZEFbReport &report);
    void OnDrop(const QZEFbDrop &drop);
    void OnUnread(const QZEFbUnreadLine &line);
    void OnTables(const QZEFbTables &tables);

    // After the call: what is still held is written, and the folder's summary.
    FolderSummary Finish(unsigned int result);

private:
    // A fault of terminal development, waiting for the tables.
    struct Held {
        Diagnostic diagnostic;
        FaultFacts facts;
        std::string cause;   // the record left out that caused it, as named; ""
    };
    // A fault of the host file being read, waiting for the file's unread
    // lines, which may tell its likely cause.
    struct Read {
        Diagnostic diagnostic;
        QZEFbLocation section;
        unsigned int sequence;
    };

    // The keys of a section kind closest to an unknown key, remembered: a set
    // repeats its unknown keys in section after section (a DataType in each
    // of 200 000 parameters), and the edit distances to every key took most
    // of a check. Past kRememberedKeys keys the rest are worked out each time.
    class KeySuggestions {
    public:
        const std::vector<std::string> &For(int sectionKind, const std::string &key);

    private:
        static const size_t kRememberedKeys = 4096;
        std::map<std::pair<int, std::string>, std::vector<std::string>> known_;
        std::vector<std::string> unremembered_;
    };

    // A line no reader took, as a note.
    Diagnostic UnreadNote(const QZEFbUnreadLine &line);
    void Suggest(const QZEFbTables &tables, Diagnostic *d) const;
    void NameLeftOut(const QZEFbTables &tables, Held *held) const;
    void FlushWarnings();
    void FlushRead();
    void FlushHeld();
    void Emit(const Diagnostic &d);

    const CheckPlaces &places_;
    const QZEEdtIOMFbusData &record_;
    DiagnosticWriter &writer_;
    std::vector<Diagnostic> warnings_;   // not yet folded into an error
    std::deque<Read> read_;              // of readFile_, the last few
    int readFile_ = QZEFB_FILE_NONE;
    std::vector<Held> held_;
    DropCauses drops_;
    KeySuggestions keySuggestions_;
    bool holding_ = false;
    bool viewFileOpened_ = true;
    FolderSummary summary_;
};

#endif
