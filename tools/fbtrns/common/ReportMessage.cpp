// SPDX-License-Identifier: MIT
#include "ReportMessage.h"

#include <string.h>

#include "Names.h"

namespace {

// The item name of each READ_FILE detail, as the library passes it.
struct DetailItem {
    unsigned int detail;
    const char *item;
};
// Of each QZEFB_DETAILS entry only the number and the item are kept; the table ties a check's
// detail number to the item text that a report carries.
#define FBTRNS_DETAIL_ITEM_(name, number, error, item) {number, item},
const DetailItem kDetailItems[] = {QZEFB_DETAILS(FBTRNS_DETAIL_ITEM_)};
#undef FBTRNS_DETAIL_ITEM_

// Each check of a host file: its detail number, the file's label, and in an
// engineer's words what the section is and what the library leaves out when
// it fails. The key the file holds is the library's (QZEFbDetailKeyName).
struct HostCheck {
    unsigned int detail;
    const char *file;
    const char *record;    // what the section is
    const char *dropped;   // what is left out
};

// HostCheckOf returns the first row that fits, so where two rows share a file label and an item
// text, the earlier one speaks for both.
const HostCheck kHostChecks[] = {
    {QZEFB_D_DEVICE_DEVICETAG, "Device", "device", "the device"},
    {QZEFB_D_DEVICE_ADDRESS, "Device", "device", "the device"},
    {QZEFB_D_DEVICE_DEVICECLASS, "Device", "device", "the device"},
    {QZEFB_D_BLKINFO_BLOCKTAG, "Blkinfo", "block", "the block"},
    {QZEFB_D_BLKINFO_BLOCKTYPE, "Blkinfo", "block", "the block"},
    {QZEFB_D_BLKINFO_BLOCKINDEX, "Blkinfo", "block", "the block"},
    {QZEFB_D_BLKINFO_DEVICETAG, "Blkinfo", "block", "the block"},
    {QZEFB_D_BLKINFO_VIEW1INDEX, "Blkinfo", "block", "the block"},
    {QZEFB_D_BLKINFO_VIEW2INDEX, "Blkinfo", "block", "the block"},
    {QZEFB_D_BLKINFO_VIEW3INDEX, "Blkinfo", "block", "the block"},
    {QZEFB_D_BLKINFO_VIEW4INDEX, "Blkinfo", "block", "the block"},
    {QZEFB_D_BLKPARAM_PARAM, "Blkparam", "parameter", "the parameter"},
    {QZEFB_D_BLKPARAM_PARAMINDEX, "Blkparam", "parameter", "the parameter"},
    {QZEFB_D_BLKPARAM_BLOCKTAG, "Blkparam", "parameter", "the parameter"},
    {QZEFB_D_TERMINAL_BLOCKTAG, "Terminal", "host terminal", "the host terminal"},
    {QZEFB_D_TERMINAL_PARAM, "Terminal", "host terminal", "the host terminal"},
    {QZEFB_D_TERMINAL_ACCESS, "Terminal", "host terminal", "the host terminal"},
    {QZEFB_D_TERMINAL_VCRNO, "Terminal", "host terminal", "the host terminal"},
    {QZEFB_D_TERMINAL_PAIRTERMNO, "Terminal", "host terminal", "the host terminal"},
    {QZEFB_D_TERMINAL_TERMINDEX, "Terminal", "host terminal", "the host terminal"},
    {QZEFB_D_VCRUSAGE_DEVICETAG, "Vcrusage", "VCR usage", "the VCR usage"},
    {QZEFB_D_VCRUSAGE_USAGE, "Vcrusage", "VCR usage", "the VCR usage"},
    {QZEFB_D_VIEW_VIEWTYPE, "View", "view", "the view"},
    {QZEFB_D_VIEW_BLOCKTYPE, "View", "view", "the view"},
    // A view parameter's fault gives up its view's whole list.
    {QZEFB_D_VIEWPARAM_PARAM, "View", "view parameter", "the view's whole parameter list"},
    {QZEFB_D_VIEWPARAM_DATASIZE, "View", "view parameter", "the view's whole parameter list"},
};

const char *ItemOf(unsigned int detail) {
    for (const DetailItem &d : kDetailItems)
        if (d.detail == detail) return d.item;
    return nullptr;
}

// By the detail number where it is known, else by the report's own texts.
const HostCheck *HostCheckOf(unsigned int detail, const std::string &file, const std::string &item) {
    // The number is tried against the whole table before any text is compared, because the View
    // rows share one file label for two kinds of section, which the number tells apart.
    for (const HostCheck &check : kHostChecks)
        if (check.detail == detail) return &check;
    for (const HostCheck &check : kHostChecks) {
        // The item may be null for a detail that QZEFB_DETAILS does not list; it must be tested
        // first, as a std::string cannot be compared with a null pointer.
        const char *name = ItemOf(check.detail);
        if (file == check.file && name != nullptr && item == name) return &check;
    }
    return nullptr;
}

// A text the report did not carry reads as "", so the sentences below can ask for any of them
// without checking the count.
std::string Text(const ReportWords &w, size_t i) { return i < w.texts.size() ? w.texts[i] : ""; }

// A missing item: the section as the file writes it ("[Device 3]"), or the
// record's kind.
std::string ReadFileMessage(const ReportWords &w) {
    // For READ_FILE the first text is the file's label and the second the item. Without a matching
    // check the sentence still stands, with "record" for the kind and the item for the key.
    const HostCheck *check = HostCheckOf(w.detail, Text(w, 0), Text(w, 1));
    std::string record = check != nullptr ? check->record : "record";
    const char *named = check != nullptr ? QZEFbDetailKeyName(check->detail) : nullptr;
    const std::string key = named != nullptr ? named : Text(w, 1);
    std::string dropped = check != nullptr ? check->dropped : "the record";
    std::string section = !w.section.empty() ? w.section : "a " + record + " section";
    // A key line means the key is there but its value was refused; without one the key is missing.
    // With section "[Device 3]", key line "NodeAddress=abc" and key NodeAddress it reads "[Device
    // 3]: NodeAddress=abc is no valid NodeAddress; the device is left out".
    if (!w.keyLine.empty())
        return section + ": " + w.keyLine + " is no valid " + key + "; " + dropped + " is left out";
    return section + " has no " + key + "; " + dropped + " is left out";
}

// Picks the sentence by the error's name. What the texts and the first number mean depends on that
// name: t0 is a file label for some errors and a block or device tag for others, so each branch
// must be read with its own error in mind.
std::string ErrorMessage(const ReportWords &w) {
    const std::string &name = w.name;
    const std::string t0 = Text(w, 0), t1 = Text(w, 1);
    // A report without numbers gives 0 here, which then appears in the sentences that quote a
    // number.
    const unsigned int n0 = w.numbers.empty() ? 0 : w.numbers[0];
    // Terminal 0 stands for no terminal and leaves the prefix empty, so the same sentence serves
    // reports with and without one.
    const std::string term = w.terminal != 0 ? "terminal " + std::to_string(w.terminal) + ": " : "";
    const std::string param = t0 + " " + t1;
    if (name == "READ_FILE") return ReadFileMessage(w);
    if (name == "NO_MEMORY") return "no memory for the " + t0 + " table; the call ends";
    if (name == "NO_DIRECTORY") return "no folder of host files here; the call ends";
    // Only View is optional; a failure to open any other host file is told as the end of the call.
    if (name == "OPEN_FILE")
        return "cannot open " + t0 + ".hfs" +
               (t0 == "View" ? "; the call goes on without views" : "; the call ends");
    // One name covers two cases, told apart by the terminal: with one it is that terminal's
    // direction, without one an argument of the call itself.
    if (name == "INV_ARG")
        return term.empty() ? std::string("an argument of the call is invalid; the call ends")
                            : term + "the direction is neither in (1) nor out (2); the call ends";
    if (name == "INV_TAG") {
        if (t0 == "Device") return "PdTag " + t1 + " is longer than 16 characters; the record holds its first 16";
        // This test must come before the general Blkinfo line below, which would take every such
        // report. A text of 40 characters gets the BlockType sentence, one of 20 the BlockTag
        // sentence.
        if (t0 == "Blkinfo" && t1.size() > 32)
            return "BlockType " + t1 + " is longer than 32 characters; the line is ignored";
        if (t0 == "Blkinfo") return "BlockTag " + t1 + " is longer than 16 characters; the record holds its first 16";
        // What remains concerns a pair terminal, and here t0 is a block tag and no file label.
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
    if (name == "DATA_SIZE_OVER")   // the number is the view's type, not its section's
        return term + "the parameters before " + t1 + " in the view of type " + std::to_string(n0) +
               " of block " + t0 + " hold more than 255 bytes; the terminal is left out";
    if (name == "NO_PAIR_TERMINAL")
        return term + "no host terminal has the number " + std::to_string(n0) +
               " that the pair terminal of " + param + " names; the terminal is left out";
    if (name == "NO_TAG") return term + "no block has the tag " + t0 + "; the terminal is left out";
    if (name == "NO_PARAM") {
        // The same error name serves the terminal's own parameter and that of its pair. Only the
        // detail separates them, and it may come from the warning before the error (see
        // ReportMessages::Of).
        if (w.detail == QZEFB_D_TERM_PAIR_NO_PARAM)
            return term + "the pair terminal's parameter " + t1 + " is not among the parameters of block " +
                   t0 + "; the terminal is left out";
        return term + "block " + t0 + " has no parameter " + t1 + "; the terminal is left out";
    }
    // An error name with no sentence here keeps the library's own message, so a name added to the
    // library is still told.
    return w.reported;
}

}  // namespace

// Gathers what the sentences need from a report. detail is what the caller knows from an earlier
// report; it is used only where this one carries none of its own.
ReportWords WordsOfReport(const QZEFbReport &r, unsigned int detail) {
    ReportWords w;
    w.warning = r.kind == QZEFB_REPORT_WARNING;
    w.name = Str(r.name);
    // At most three texts and three numbers are taken, even if the report counts more.
    for (unsigned int i = 0; i < r.textCount && i < 3; ++i) w.texts.push_back(Str(r.texts[i]));
    for (unsigned int i = 0; i < r.numberCount && i < 3; ++i) w.numbers.push_back(r.numbers[i]);
    w.detail = r.detail != 0 ? r.detail : detail;
    // The fields tested with FBTRNS_HAS are read only where the report has them; otherwise the
    // words keep their defaults, and the sentence falls back to its general form.
    if (FBTRNS_HAS(r, terminal)) w.terminal = r.terminal;
    if (FBTRNS_HAS(r, sectionLength) && r.sectionText != nullptr && r.sectionLength != 0)
        w.section = TrimmedText(r.sectionText, r.sectionLength);
    if (FBTRNS_HAS(r, keyLength) && r.keyText != nullptr && r.key.file != QZEFB_FILE_NONE) {
        // The key and the value as the reader took them, without a comment behind.
        size_t length = r.keyLength;
        // valueColumn counts from 1, and 0 means no value, so it is tested before 1 is subtracted.
        // For "NodeAddress=25 ; x" with column 13 and length 2 the line is cut to 12 + 2 = 14
        // characters, "NodeAddress=25". A value that would reach past the key's line leaves the
        // whole line in use.
        if (FBTRNS_HAS(r, valueLength) && r.valueColumn != 0 &&
            r.valueColumn - 1 + (size_t)r.valueLength <= length)
            length = r.valueColumn - 1 + (size_t)r.valueLength;
        w.keyLine = TrimmedText(r.keyText, length);
    }
    w.reported = Str(r.message);
    return w;
}

std::string ReportSentence(const ReportWords &w) {
    if (!w.warning) return ErrorMessage(w);
    // The "WRN:" mark goes first and the trimming follows, so the blank behind the mark goes too:
    // "WRN: text" becomes "text".
    std::string text = w.reported.compare(0, 4, "WRN:") == 0 ? w.reported.substr(4) : w.reported;
    return TrimmedText(text.data(), text.size());
}

// Must be called once for every report, in order, because a detail warning explains the error that
// comes right after it.
std::string ReportMessages::Of(const QZEFbReport &report) {
    std::string sentence = ReportSentence(WordsOfReport(report, detail_));
    // Set only after the sentence is made, which still needs the detail of the report before. Any
    // report but a detail warning resets it to 0, so a detail reaches the very next report and no
    // later one.
    detail_ = report.kind == QZEFB_REPORT_WARNING && report.number == QZEFB_W_DETAIL ? report.detail : 0;
    return sentence;
}
