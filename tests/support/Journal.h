/* SPDX-License-Identifier: MIT */
// The environment stand-ins' journal as test data.
#ifndef QZEFB_TEST_JOURNAL_H
#define QZEFB_TEST_JOURNAL_H

#include <string>
#include <vector>

// Every journal line since the last QZEEnvReset, in order.
std::vector<std::string> Journal();
// The journal lines that begin with prefix ("MSG ", "ERR ", "LOG ").
std::vector<std::string> JournalLines(const std::string &prefix);
// The texts of the ERR lines (what follows the code), in order: "READ_FILE
// Device DeviceTag".
std::vector<std::string> ErrorTexts();
// The texts of the MSG lines, in order.
std::vector<std::string> Messages();
// The journal as one text, a line each, for failure messages.
std::string JournalText();

#endif
