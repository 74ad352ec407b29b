// SPDX-License-Identifier: MIT
#include "DropCauses.h"

#include <ctype.h>

#include "Names.h"
#include "ReportMessage.h"
#include "WrittenNames.h"

namespace {

// The records left out that are kept to be named: by tag, row or VCR
// number, one each. A file of millions of bad sections keeps the first so
// many, which is far more than any fault names, at some megabytes.
const size_t kKeptLeftOut = 65536;
// Of the sections left out that gave no tag, those a fault names as what it
// may have been, one by one; the rest are counted.
const size_t kUntaggedListed = 3;
// A cause shows the line it was left out at where the line is short; a
// longer one the fault that left it out shows already, and millions of them
// are not held twice.
const size_t kKeptLineBytes = 256;

const char kOnDemandUsage[] = "ON_DEMAND";

std::string KindName(int kind) {
    switch (kind) {
    case QZEFB_RECORD_DEVICE: return "device";
    case QZEFB_RECORD_BLOCK: return "block";
    case QZEFB_RECORD_VCR_USAGE: return "VCR usage";
    default: return "record";
    }
}

// The key its tag gives: "BlockTag", "PdTag".
const char *TagKey(int kind) { return kind == QZEFB_RECORD_BLOCK ? "BlockTag" : "PdTag"; }

std::string TagKeyOf(int kind, const std::string &tag) {
    return "tag " + std::to_string(kind) + " " + UpperTag(tag);
}
std::string RowKeyOf(int kind, unsigned int row) { return "row " + std::to_string(kind) + " " + std::to_string(row); }
std::string VcrKeyOf(const std::string &pdTag, unsigned int number) {
    return "vcr " + UpperTag(pdTag) + " " + std::to_string(number);
}
std::string OnDemandKeyOf(const std::string &pdTag) { return "on demand " + UpperTag(pdTag); }

// The number a header ends with: 23 of "[VCR Usage 23]"; 0 for none.
unsigned int HeaderNumber(const std::string &header) {
    size_t end = header.find(']');
    if (end == std::string::npos) return 0;
    size_t begin = end;
    while (begin > 0 && isdigit((unsigned char)header[begin - 1])) --begin;
    if (begin == end || end - begin > 9) return 0;
    return (unsigned int)std::stoul(header.substr(begin, end - begin));
}

// What the record holds, that a record past its slots did not fit in.
std::string Capacity(const QZEFbDrop &drop, const std::string &pdTag) {
    const std::string device = pdTag.empty() ? std::string("a device") : "device " + pdTag;
    switch (drop.cause) {
    case QZEFB_DROP_DEVICE_OVER: return "the record holds " + std::to_string(QZE_FB_MAX_DEVICES) + " devices";
    case QZEFB_DROP_BLOCK_OVER:
        return "the record holds " + std::to_string(QZE_FB_MAX_BLOCKS) + " blocks of " + device;
    case QZEFB_DROP_VCR_OVER: return "the record holds " + std::to_string(QZE_FB_MAX_VCRS) + " VCRs of " + device;
    case QZEFB_DROP_HOST_INTERFACE:
        return "DeviceClass HOSTINTERFACE names the host's own interface, which is no field device";
    default: return "a required item is missing or of no valid value";
    }
}

bool IsVcrFault(const std::string &name) { return name == "NO_VCR" || name == "NO_ON_DEMAND_VCR"; }

}  // namespace

FaultFacts FactsOfReport(const QZEFbReport &r) {
    FaultFacts facts;
    facts.name = Str(r.name);
    if (r.textCount > 0) facts.tag = Str(r.texts[0]);
    if (r.numberCount > 0) facts.number = r.numbers[0];
    if (FBTRNS_HAS(r, records) && r.recordCount != 0 && r.records != nullptr)
        facts.records.assign(r.records, r.records + r.recordCount);
    return facts;
}

bool DropCauses::Keep(const std::string &key, const LeftOutRecord &left) {
    if (kept_.size() >= kKeptLeftOut) return false;
    return kept_.emplace(key, left).second;
}

unsigned long long DropCauses::TakeDrop(const QZEFbDrop &drop, const SourcePlace &told, const std::string &why,
                                        const SourcePlace &section) {
    const unsigned long long ordinal = ++drops_;
    const int kind = drop.record.kind;
    if (kind != QZEFB_RECORD_DEVICE && kind != QZEFB_RECORD_BLOCK && kind != QZEFB_RECORD_VCR_USAGE) return ordinal;
    const bool hasNames = FBTRNS_HAS(drop, PdTag);
    const std::string header = TrimmedText(drop.sectionText, drop.sectionLength);
    const std::string pdTag = hasNames ? Str(drop.PdTag) : "";
    const std::string tag = kind == QZEFB_RECORD_BLOCK ? (hasNames ? Str(drop.BlockTag) : "") : pdTag;
    // Found by the tags the library compares, told as the section writes them.
    const bool hasWritten = FBTRNS_HAS(drop, writtenPdTag);
    const std::string shownPdTag = hasWritten && drop.writtenPdTag != nullptr ? Str(drop.writtenPdTag) : pdTag;
    const std::string shownTag = kind != QZEFB_RECORD_BLOCK                         ? shownPdTag
                                 : hasWritten && drop.writtenBlockTag != nullptr ? Str(drop.writtenBlockTag)
                                                                                 : tag;
    const bool reader = drop.cause == QZEFB_DROP_MISSING_ITEM;
    LeftOutRecord left;
    left.cause = drop.cause;
    left.kind = kind;
    left.drop = ordinal;
    left.at = reader && !told.file.empty() ? told : section;
    if (left.at.text.size() > kKeptLineBytes) {
        left.at.text.clear();
        left.at.lineKnown = false;
    }
    left.why = reader && !why.empty() ? why : Capacity(drop, kind == QZEFB_RECORD_DEVICE ? "" : shownPdTag);
    if (drop.reportCount != 0) left.report = (unsigned long long)drop.firstReport + drop.reportCount - 1;
    if (kind == QZEFB_RECORD_VCR_USAGE) {
        left.what = "VCR usage" + (pdTag.empty() ? std::string() : " of device " + shownPdTag);
        if (drop.cause == QZEFB_DROP_VCR_OVER && drop.record.index != QZEFB_NO_ROW) {
            if (Keep(RowKeyOf(kind, drop.record.index), left)) vcrRowsOver_.push_back(drop.record.index);
        } else if (reader && !pdTag.empty() && HeaderNumber(header) != 0) {
            left.what = header + " of device " + shownPdTag;
            Keep(VcrKeyOf(pdTag, HeaderNumber(header)), left);
        }
        return ordinal;
    }
    if (tag.empty() && drop.record.index == QZEFB_NO_ROW) {
        left.what = header.empty() ? std::string("a section") : header;
        ++untaggedCount_[kind];
        std::vector<LeftOutRecord> &listed = untagged_[kind];
        if (listed.size() < kUntaggedListed) listed.push_back(left);
        return ordinal;
    }
    left.what = KindName(kind) + " " + shownTag;
    if (drop.record.index != QZEFB_NO_ROW) Keep(RowKeyOf(kind, drop.record.index), left);
    // A row past the slots keeps its tag for lookups: only a section that
    // never became a row is one that no lookup by its tag finds.
    if (drop.record.index == QZEFB_NO_ROW && !tag.empty()) Keep(TagKeyOf(kind, tag), left);
    return ordinal;
}

void DropCauses::TakeTables(const QZEFbTables &t) {
    for (unsigned int row : vcrRowsOver_) {
        if (row >= t.vcrUsageCount) continue;
        auto found = kept_.find(RowKeyOf(QZEFB_RECORD_VCR_USAGE, row));
        if (found == kept_.end()) continue;
        const QZEFbVcrUsageRow &usage = t.vcrUsages[row];
        LeftOutRecord left = found->second;
        left.what = "VCR usage " + std::to_string(usage.sectionNumber) + " of device " +
                    WrittenPdTag(t, QZEFB_RECORD_VCR_USAGE, row);
        Keep(VcrKeyOf(Str(usage.PdTag), usage.sectionNumber), left);
        if (UpperTag(Str(usage.VcrUsage)) == kOnDemandUsage) Keep(OnDemandKeyOf(Str(usage.PdTag)), left);
    }
    vcrRowsOver_.clear();
}

const LeftOutRecord *DropCauses::ByTag(int kind, const std::string &tag) const {
    auto found = kept_.find(TagKeyOf(kind, tag));
    return found != kept_.end() ? &found->second : nullptr;
}

const LeftOutRecord *DropCauses::ByRow(int kind, unsigned int row) const {
    auto found = kept_.find(RowKeyOf(kind, row));
    return found != kept_.end() ? &found->second : nullptr;
}

std::string DropCauses::CauseMessage(const LeftOutRecord &left) { return left.what + " was left out: " + left.why; }

std::vector<DropCause> DropCauses::CausesOf(const FaultFacts &fault, const QZEFbTables &t) const {
    std::vector<DropCause> causes;
    auto certain = [&](const std::string &key) {
        auto found = kept_.find(key);
        if (found == kept_.end()) return false;
        causes.push_back({&found->second, true, CauseMessage(found->second)});
        return true;
    };
    // A tag that no device or block has: the section that gave it, else
    // those that gave none, which it may have been.
    const int kind = fault.name == "NO_TAG" ? QZEFB_RECORD_BLOCK : fault.name == "NO_DEVICE" ? QZEFB_RECORD_DEVICE : 0;
    if (kind != 0 && !fault.tag.empty()) {
        if (certain(TagKeyOf(kind, fault.tag))) return causes;
        auto listed = untagged_.find(kind);
        if (listed == untagged_.end()) return causes;
        for (const LeftOutRecord &left : listed->second) {
            // The fault that left it out names its section already.
            const bool named = left.why.compare(0, left.what.size(), left.what) == 0;
            causes.push_back({&left, false, (named ? std::string() : left.what + " ") + "may have been the " +
                                                KindName(kind) + " " + fault.tag + ": " + left.why});
        }
        const unsigned long long more = untaggedCount_.at(kind) - listed->second.size();
        if (more != 0)
            causes.back().message += "; and " + std::to_string(more) + " more section" + (more == 1 ? "" : "s") +
                                     " left out with no " + TagKey(kind);
        return causes;
    }
    // A VCR fault of a device past the record's slots, or of a VCR usage
    // left out, of the device the fault got to.
    if (!IsVcrFault(fault.name)) return causes;
    for (const QZEFbRecordRef &record : fault.records) {
        if (record.kind != QZEFB_RECORD_DEVICE) continue;
        if (certain(RowKeyOf(QZEFB_RECORD_DEVICE, record.index)) || record.index >= t.deviceCount) return causes;
        const std::string pdTag = Str(t.devices[record.index].PdTag);
        if (fault.name == "NO_VCR") certain(VcrKeyOf(pdTag, fault.number));
        else certain(OnDemandKeyOf(pdTag));
        return causes;
    }
    return causes;
}
