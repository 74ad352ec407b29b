/* SPDX-License-Identifier: MIT */
// What each rule of fbtrns check's diagnostics is, for SARIF's
// tool.driver.rules: the library's errors by name, its warnings by number,
// the tool's own notes by name.
#ifndef FBTRNS_DIAGNOSTICRULES_H
#define FBTRNS_DIAGNOSTICRULES_H

#include <string>

struct DiagnosticRule {
    const char *id;          // "READ_FILE", "7711", "EMPTY_TABLE"
    const char *name;        // "ReadFile": an identifier
    const char *brief;       // one sentence
    const char *full;        // what it means and what the library does
};

// The rule of an id, or null for an id of no rule.
const DiagnosticRule *RuleOf(const std::string &id);

#endif
