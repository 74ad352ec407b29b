/* SPDX-License-Identifier: MIT */
// What the observer tests share: an observer that keeps a copy of all it is
// told, and one call of the entry or of the observed entry with what it left.
#ifndef QZEFB_TEST_OBSERVERSUPPORT_H
#define QZEFB_TEST_OBSERVERSUPPORT_H

#include <string>
#include <vector>

#include "QZEFbTrns/QZEFbObserver.h"
#include "Wiring.h"

struct SeenReport {
    int kind = 0;
    unsigned int number = 0;
    std::string name;
    unsigned int detail = 0;
    std::string detailName;
    std::vector<std::string> texts;
    std::vector<unsigned int> numbers;
    std::string message;
    std::string sourceFile;  // "" for none
    unsigned int sourceLine = 0;
    QZEFbLocation section = {0, 0, 0};
    std::string sectionText;
    QZEFbLocation key = {0, 0, 0};
    std::string keyText;
    // "column:value" of the value as the reader took it, "-" for none.
    std::string value;
    unsigned int terminal = 0;
    std::vector<QZEFbRecordRef> records;
    bool hasPath = false;
    std::string path;
    unsigned int sequence = 0;
    unsigned int faultRecord = 0;
};

struct SeenDrop {
    int cause = 0;
    QZEFbRecordRef record = {0, 0, {0, 0, 0}};
    QZEFbLocation section = {0, 0, 0};
    std::string sectionText;
    unsigned int firstReport = 0, reportCount = 0;
    std::string blockTag, pdTag;  // "-" for none
    std::string writtenBlockTag, writtenPdTag;  // "-" for none
};

struct SeenUnread {
    int reason = 0;
    QZEFbLocation at = {0, 0, 0};
    std::string text;
    bool hasKey = false;
    std::string key;
    int sectionKind = 0;
    QZEFbLocation section = {0, 0, 0};
    std::string sectionText;
};

struct SeenViewParam {
    QZEFbLocation at;
    std::string ParameterName;
    unsigned int DataSize;
};

struct SeenView {
    QZEFbViewRow row;        // its pointers not to be followed
    std::string BlockTag, PdTag, BlockType;
    std::vector<SeenViewParam> params;
};

// Each row as given, with its texts copied beside it (the row's own text
// pointers are not to be followed).
template <typename Row>
struct Seen {
    Row row;
    std::vector<std::string> texts;
};

struct SeenTables {
    int calls = 0;
    std::vector<Seen<QZEFbDeviceRow>> devices;          // PdTag, DeviceClass
    std::vector<Seen<QZEFbBlockRow>> blocks;            // BlockTag, BlockType, PdTag
    std::vector<Seen<QZEFbBlockParamRow>> blockParams;  // ParameterName
    std::vector<Seen<QZEFbTerminalRow>> terminals;      // BlockTag, ParameterName, Access
    std::vector<Seen<QZEFbVcrUsageRow>> vcrUsages;      // PdTag, VcrUsage
    std::vector<SeenView> views;
    std::vector<unsigned int> deviceSlots;
    std::vector<QZEFbWiredTerminal> wired;
    std::vector<unsigned int> emptiedViews;
    // "device 1 PdTag tt-102 TT-102": each name of a row as written, then as
    // the tables hold it; "devices none" for a table without them.
    std::vector<std::string> written;
};

// The first name of the tables or the drops whose written form, normalised
// as the readers normalise it, is not the name they hold; "" when all agree.
std::string WrittenDisagreement(const SeenTables &tables, const std::vector<struct SeenDrop> &drops);

// An observer with every callback, keeping copies.
class KeepingObserver {
public:
    KeepingObserver();
    const QZEFbObserver *get() const { return &observer_; }
    QZEFbObserver *edit() { return &observer_; }
    std::vector<SeenReport> reports;
    SeenTables tables;
    std::vector<SeenDrop> drops;
    std::vector<SeenUnread> unread;

private:
    QZEFbObserver observer_;
};

// One call, the environment reset first; with failAllocation n the n-th
// QZEEngMalloc of the call fails.
struct CallSeen {
    unsigned int result = 0;
    std::vector<unsigned char> record;   // the whole record after the call
    std::vector<std::string> journal;
    unsigned long allocations = 0;
};

enum CallEntry { CALL_ENTRY, CALL_OBSERVED };
CallSeen RunCall(CallEntry entry, const std::string &folder, const std::vector<WiringRow> &wiring,
                 const QZEFbObserver *observer, unsigned long failAllocation = 0);

// The first difference of two calls, or "".
std::string CallDifference(const CallSeen &a, const CallSeen &b);

// Wiring rows as --terminal arguments write them: "3,FIC100,SP,in".
std::vector<WiringRow> Wiring(std::initializer_list<const char *> terminals);

// The place as "Device.hfs:3:1", or "-" for none.
std::string PlaceText(const QZEFbLocation &at);

#endif
