// SPDX-License-Identifier: MIT
#include "DiffChanges.h"

#include <map>
#include <utility>

namespace {

// Compares two sides and lists what differs, item by item. DiffSides goes through the result, the
// terminals, the devices with their blocks and VCRs, and the faults, and the list keeps that
// order. Pairs matches devices, blocks and VCRs by a key; Differ then adds an unmatched item
// whole, or walks the members of a matched pair and adds one change per differing field. The
// changes keep pointers into both sides' records, so both sides must outlive the list and stay
// unmodified.
#define DIFF_KIND_NAME_(name, text) text,
const char *const kKindNames[] = {DIFF_KINDS(DIFF_KIND_NAME_)};
#undef DIFF_KIND_NAME_
// Indexed by DiffChangeKind, so the order must be that of the enum.
const char *const kChangeNames[] = {"added", "removed", "changed"};

// Members that are no field of their own, beside the item's identity: the
// items below and the counts that follow from them.
const char *const kNotFields[] = {"blocks", "vcrs", "blockCount", "vcrCount"};

bool IsField(const std::string &member, const Json &identity) {
    for (const char *name : kNotFields)
        if (member == name) return false;
    return !identity.contains(member);
}

DiffChange Made(DiffKind kind, DiffChangeKind change, const Json &identity, const Json *oldItem,
                const Json *newItem, const Json *device) {
    DiffChange c;
    c.kind = kind;
    c.change = change;
    c.identity = identity;
    c.oldItem = oldItem;
    c.newItem = newItem;
    c.device = device;
    return c;
}

class Differ {
public:
    explicit Differ(std::vector<DiffChange> *changes) : changes_(changes) {}

    // An added item needs newItem and a removed one oldItem, as that pointer is read to copy the
    // whole item.
    void Add(DiffKind kind, DiffChangeKind change, const Json &identity, const Json *oldItem,
             const Json *newItem, const Json *device) {
        DiffChange c = Made(kind, change, identity, oldItem, newItem, device);
        if (change == DIFF_ADDED) c.newValue = *newItem;
        if (change == DIFF_REMOVED) c.oldValue = *oldItem;
        changes_->push_back(std::move(c));
    }

    // Every field of two items, a member of objects within them by its path.
    void Fields(DiffKind kind, const Json &identity, const Json &oldItem, const Json &newItem,
                const Json *device) {
        Members(Made(kind, DIFF_CHANGED, identity, &oldItem, &newItem, device), oldItem, newItem,
                "");
    }

private:
    void Members(const DiffChange &item, const Json &olds, const Json &news,
                 const std::string &prefix) {
        for (auto member = olds.begin(); member != olds.end(); ++member) {
            // The filter applies to the item's own members only; within nested objects, where
            // prefix is set, every member is compared.
            if (prefix.empty() && !IsField(member.key(), item.identity)) continue;
            const Json &was = member.value();
            // The older side's members lead the walk, and at throws if the newer side lacks one,
            // so both items must have the same members.
            const Json &is = news.at(member.key());
            const std::string field = prefix + member.key();
            // Objects are entered, so a change is told as "readAccess.offset"; arrays are compared
            // and told whole.
            if (was.is_object()) {
                Members(item, was, is, field + ".");
            } else if (was != is) {
                // The copy carries the item's kind, identity and pointers, so each differing field
                // gets a full change of its own.
                DiffChange c = item;
                c.field = field;
                c.oldValue = was;
                c.newValue = is;
                changes_->push_back(std::move(c));
            }
        }
    }

    std::vector<DiffChange> *changes_;
};

// Pairs the items of two arrays by a member: the k-th item of a value on
// one side with the k-th of it on the other. Newer side's order, then the
// items of the older side that have no pair; null where a side has none.
std::vector<std::pair<const Json *, const Json *>> Pairs(const Json &olds, const Json &news,
                                                        const char *key) {
    // For example, older items A1, A2, B and newer items A3, C, where the letter is the key's
    // value, give (A1, A3), (null, C), then (A2, null), (B, null).
    std::map<std::string, std::vector<const Json *>> unpaired;   // by value, in order
    for (const Json &item : olds) unpaired[item[key].dump()].push_back(&item);
    std::map<std::string, size_t> taken;
    std::vector<std::pair<const Json *, const Json *>> pairs;
    for (const Json &item : news) {
        // dump keeps types apart: the number 1 gives 1, while the text "1" keeps its quotes.
        const std::string value = item[key].dump();
        std::vector<const Json *> &candidates = unpaired[value];
        size_t &next = taken[value];
        pairs.push_back({next < candidates.size() ? candidates[next] : nullptr, &item});
        if (next < candidates.size()) ++next;
    }
    for (const Json &item : olds) {
        const std::string value = item[key].dump();
        size_t &next = taken[value];
        std::vector<const Json *> &candidates = unpaired[value];
        // The older items are met in the order they were listed, so next stays at the first
        // unpaired one until the loop reaches it; comparing addresses skips the equal ones that
        // already have a pair.
        if (next < candidates.size() && candidates[next] == &item) {
            pairs.push_back({&item, nullptr});
            ++next;
        }
    }
    return pairs;
}

bool Wired(const Json &terminal) {
    return terminal["BlockTag"] != "" || terminal["accessMethod"] != 0;
}

void DiffItems(Differ &differ, DiffKind kind, const Json &olds, const Json &news, const char *key,
               const Json *device, const Json &deviceIdentity) {
    for (const auto &pair : Pairs(olds, news, key)) {
        Json identity = deviceIdentity;
        // Pairs never leaves both sides null, so when the newer item is missing the older one is
        // there.
        identity[key] = (pair.second != nullptr ? *pair.second : *pair.first)[key];
        if (pair.first == nullptr)
            differ.Add(kind, DIFF_ADDED, identity, nullptr, pair.second, device);
        else if (pair.second == nullptr)
            differ.Add(kind, DIFF_REMOVED, identity, pair.first, nullptr, device);
        else
            differ.Fields(kind, identity, *pair.first, *pair.second, device);
    }
}

void DiffDevices(Differ &differ, const Json &olds, const Json &news) {
    for (const auto &pair : Pairs(olds, news, "PdTag")) {
        const Json *device = pair.second != nullptr ? pair.second : pair.first;
        Json identity = {{"PdTag", (*device)["PdTag"]}};
        if (pair.first == nullptr) {
            // A device on one side only is told once, whole; its blocks and VCRs get no changes of
            // their own.
            differ.Add(DIFF_DEVICE, DIFF_ADDED, identity, nullptr, pair.second, nullptr);
        } else if (pair.second == nullptr) {
            differ.Add(DIFF_DEVICE, DIFF_REMOVED, identity, pair.first, nullptr, nullptr);
        } else {
            differ.Fields(DIFF_DEVICE, identity, *pair.first, *pair.second, nullptr);
            DiffItems(differ, DIFF_BLOCK, (*pair.first)["blocks"], (*pair.second)["blocks"],
                      "BlockTag", device, identity);
            DiffItems(differ, DIFF_VCR, (*pair.first)["vcrs"], (*pair.second)["vcrs"], "vcrNumber",
                      device, identity);
        }
    }
}


// Faults paired by identity, the k-th of one with the k-th of it: the old
// ones left over are gone, the new ones left over are new.
void DiffFaults(std::vector<DiffChange> *changes, const std::vector<DiffFault> &olds,
                const std::vector<DiffFault> &news) {
    struct Side {
        const std::vector<DiffFault> &faults;
        const std::vector<DiffFault> &others;
        DiffChangeKind change;
    } const sides[] = {{olds, news, DIFF_REMOVED}, {news, olds, DIFF_ADDED}};
    for (const Side &side : sides) {
        std::map<std::string, size_t> unpaired;
        // Counts rather than a set, so repeats matter: with three old faults of one identity and
        // one new, the first old one is cancelled and two are told as removed, while none is told
        // as added.
        for (const DiffFault &fault : side.others) ++unpaired[fault.identity];
        for (const DiffFault &fault : side.faults) {
            size_t &left = unpaired[fault.identity];
            if (left != 0) {
                --left;
                continue;
            }
            // Parsed only for faults left over; the text must be a JSON array that is not empty,
            // as its last entry gives the name and texts.
            Json reports = Json::parse(fault.reports);
            const Json &error = reports.back();
            // error refers into reports, so the identity is built here, before reports is moved
            // into the change.
            DiffChange c = Made(DIFF_REPORT, side.change,
                                Json{{"name", error["name"]}, {"texts", error["texts"]}}, nullptr,
                                nullptr, nullptr);
            (side.change == DIFF_ADDED ? c.newValue : c.oldValue) = std::move(reports);
            changes->push_back(std::move(c));
        }
    }
}

}  // namespace

const char *DiffKindName(DiffKind kind) { return kKindNames[kind]; }
const char *DiffChangeName(DiffChangeKind change) { return kChangeNames[change]; }

std::vector<DiffChange> DiffSides(const DiffSide &oldSide, const DiffSide &newSide) {
    std::vector<DiffChange> changes;
    Differ differ(&changes);
    if (oldSide.result != newSide.result) {
        DiffChange c = Made(DIFF_RESULT, DIFF_CHANGED, Json::object(), nullptr, nullptr, nullptr);
        c.field = "result";
        c.oldValue = oldSide.result;
        c.newValue = newSide.result;
        changes.push_back(std::move(c));
    }
    const Json &olds = oldSide.record["terminals"];
    const Json &news = newSide.record["terminals"];
    // Terminals are matched by place, and the loop stops at the shorter list. One that is wired on
    // neither side gives no change, whatever its other fields hold.
    for (size_t t = 0; t < olds.size() && t < news.size(); ++t) {
        const bool was = Wired(olds[t]), is = Wired(news[t]);
        Json identity = {{"terminal", news[t]["terminal"]}};
        if (was && is)
            differ.Fields(DIFF_TERMINAL, identity, olds[t], news[t], nullptr);
        else if (is)
            differ.Add(DIFF_TERMINAL, DIFF_ADDED, identity, nullptr, &news[t], nullptr);
        else if (was)
            differ.Add(DIFF_TERMINAL, DIFF_REMOVED, identity, &olds[t], nullptr, nullptr);
    }
    DiffDevices(differ, oldSide.record["devices"], newSide.record["devices"]);
    DiffFaults(&changes, oldSide.faults, newSide.faults);
    return changes;
}
