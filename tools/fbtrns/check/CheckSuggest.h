/* SPDX-License-Identifier: MIT */
// Suggestions for a name that was not found: the closest of the names that
// exist, by edit distance with letter case ignored.
#ifndef FBTRNS_CHECKSUGGEST_H
#define FBTRNS_CHECKSUGGEST_H

#include <string>
#include <vector>

// Levenshtein distance of a and b, ASCII letters compared case-blind.
size_t EditDistance(const std::string &a, const std::string &b);

// The edits a word of this length may be away from a suggestion: about a
// third of it, at least one and at most kMaxSuggestDistance.
size_t SuggestDistanceFor(size_t length);

// The candidates within SuggestDistanceFor(word) edits of word, nearest first
// and in the candidates' order among equals; at most kMaxSuggestions, each
// once. A candidate equal to word is no suggestion, nor one longer than
// maxLength (a name the record's field cannot hold, which can never match).
std::vector<std::string> ClosestNames(const std::string &word,
                                      const std::vector<std::string> &candidates,
                                      size_t maxLength = (size_t)-1);

// A name as the library compares it (SPHILIM), and as the file writes it
// (SP_HI_LIM), which a suggestion shows.
struct SpelledName {
    std::string name;
    std::string written;
};

// The same, each measured to the nearer of its two forms, bounded by the
// length of its name and suggested as written.
std::vector<std::string> ClosestSpelledNames(const std::string &word, const std::vector<SpelledName> &candidates,
                                             size_t maxLength = (size_t)-1);

const size_t kMaxSuggestDistance = 3;
const size_t kMaxSuggestions = 3;

#endif
