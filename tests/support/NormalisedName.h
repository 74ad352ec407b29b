/* SPDX-License-Identifier: MIT */
// A name as the readers hold it, for checks of the names as written: a to z
// upper-cased, and a parameter name without '-', '/' and '_'.
#ifndef QZEFB_TEST_NORMALISEDNAME_H
#define QZEFB_TEST_NORMALISEDNAME_H

#include <string>

inline std::string NormalisedName(const std::string &written, bool parameterName) {
    std::string name;
    for (char c : written) {
        if (parameterName && (c == '-' || c == '/' || c == '_')) continue;
        name += c >= 'a' && c <= 'z' ? (char)(c - 'a' + 'A') : c;
    }
    return name;
}

#endif
