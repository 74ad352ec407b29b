/* SPDX-License-Identifier: MIT */
// Suggestions for a name that was not found: the closest of the names that
// exist, by edit distance with letter case ignored.
#ifndef FBTRNS_CHECKSUGGEST_H
#define FBTRNS_CHECKSUGGEST_H

#include <string>
#include <vector>

// Levenshtein distance of a and b, ASCII letters compared case-blind.
size_t EditDistance(const std::string &a, const std::string &b);

// The candidates within kMaxSuggestDistance edits of word and closer than its
// length (so that a short word is not matched by anything), nearest first and
// in the candidates' order among equals; at most kMaxSuggestions, each once.
// A candidate equal to word is no suggestion.
std::vector<std::string> ClosestNames(const std::string &word,
                                      const std::vector<std::string> &candidates);

const size_t kMaxSuggestDistance = 3;
const size_t kMaxSuggestions = 3;

#endif
