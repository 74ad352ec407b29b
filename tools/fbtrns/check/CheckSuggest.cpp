// SPDX-License-Identifier: MIT
#include "CheckSuggest.h"

#include <algorithm>
#include <set>

static char Folded(char c) { return (c >= 'a' && c <= 'z') ? (char)(c - 'a' + 'A') : c; }

// Only one row of the distance table is kept: after pass i, row[j] is the number of edits from the
// first i characters of a to the first j of b. An empty a gives b's length, and an empty b gives
// a's.
size_t EditDistance(const std::string &a, const std::string &b) {
    std::vector<size_t> row(b.size() + 1);
    for (size_t j = 0; j <= b.size(); ++j) row[j] = j;
    for (size_t i = 1; i <= a.size(); ++i) {
        size_t diagonal = row[0];
        row[0] = i;
        for (size_t j = 1; j <= b.size(); ++j) {
            // The old row[j] is saved before it is overwritten, since the next column needs it as
            // its diagonal.
            size_t above = row[j];
            size_t substitute = diagonal + (Folded(a[i - 1]) == Folded(b[j - 1]) ? 0 : 1);
            row[j] = std::min(std::min(above + 1, row[j - 1] + 1), substitute);
            diagonal = above;
        }
    }
    return row[b.size()];
}

size_t SuggestDistanceFor(size_t length) {
    // Lengths 0 to 5 allow one edit, 6 to 8 allow two, and 9 or more allow three.
    size_t third = length / 3;
    return third < 1 ? 1 : third > kMaxSuggestDistance ? kMaxSuggestDistance : third;
}

std::vector<std::string> ClosestNames(const std::string &word,
                                      const std::vector<std::string> &candidates,
                                      size_t maxLength) {
    std::vector<SpelledName> spelled;
    for (const std::string &name : candidates) spelled.push_back({name, name});
    return ClosestSpelledNames(word, spelled, maxLength);
}

namespace {

// The edits from word to name, where the lengths alone do not put it past
// allowed; else allowed + 1.
size_t DistanceWithin(const std::string &word, const std::string &name, size_t allowed) {
    // One edit changes the length by at most one, so a larger gap rules the name out without
    // filling the table. The shorter is taken from the longer because size_t would wrap below
    // zero.
    const size_t gap = name.size() > word.size() ? name.size() - word.size() : word.size() - name.size();
    return gap > allowed ? allowed + 1 : EditDistance(word, name);
}

}  // namespace

std::vector<std::string> ClosestSpelledNames(const std::string &word, const std::vector<SpelledName> &candidates,
                                             size_t maxLength) {
    const size_t allowed = SuggestDistanceFor(word.size());
    struct Scored {
        size_t distance, order;
        const std::string *name;
    };
    std::vector<Scored> scored;
    std::set<std::string> seen;
    for (size_t i = 0; i < candidates.size(); ++i) {
        const std::string &name = candidates[i].name;
        if (name.empty() || name.size() > maxLength) continue;
        // The word may be spelt either way (SP_HI_LIMX, SPHILIMX); one the
        // library took for the name is none.
        const size_t toName = DistanceWithin(word, name, allowed);
        // For SP_HI_LIMX three edits are allowed: SPHILIM is three away and SP_HI_LIM one, so the
        // distance is 1.
        const size_t toWritten = DistanceWithin(word, candidates[i].written, allowed);
        const size_t distance = toName < toWritten ? toName : toWritten;
        if (toName == 0 || distance > allowed) continue;
        // Duplicates are judged by name, so the first accepted candidate decides the spelling
        // shown. The pointer stays valid because candidates is not changed here.
        if (seen.insert(name).second) scored.push_back({distance, i, &candidates[i].written});
    }
    std::stable_sort(scored.begin(), scored.end(),
                     [](const Scored &x, const Scored &y) { return x.distance < y.distance; });
    std::vector<std::string> names;
    for (size_t i = 0; i < scored.size() && i < kMaxSuggestions; ++i) names.push_back(*scored[i].name);
    return names;
}
