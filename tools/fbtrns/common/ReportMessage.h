/* SPDX-License-Identifier: MIT */
// The one writer of what a report of the library means, in an engineer's
// words: read, check and report take each report's sentence from here, so
// that they never tell one report two ways.
//   READ_FILE Device Address at [Device 3]  ->  "[Device 3] has no NodeAddress;
//                                                the device is left out"
#ifndef FBTRNS_REPORTMESSAGE_H
#define FBTRNS_REPORTMESSAGE_H

#include <stddef.h>

#include <string>
#include <vector>

#include "QZEFbTrns/QZEFbObserver.h"
#include "StructHas.h"

// What the sentence is made of: the report's name, texts and numbers, its
// terminal, and the lines of its place as the host file writes them.
struct ReportWords {
    bool warning = false;
    std::string name;                   // "READ_FILE"; a warning's constant suffix
    std::vector<std::string> texts;     // the report's texts
    std::vector<unsigned int> numbers;  // the report's numbers
    unsigned int detail = 0;            // warning 7719's detail number that goes with it; 0
    unsigned int terminal = 0;          // 1 to 32, 0 for none
    std::string section;                // the section's header line, blanks trimmed; ""
    std::string keyLine;                // the key line concerned up to its value's end; ""
    std::string reported;               // what the environment was handed
};

// The words of a report as the observer gives it; fields its size leaves out
// count as absent. detail: the one the warning 7719 just before it passed, 0.
ReportWords WordsOfReport(const QZEFbReport &report, unsigned int detail);

// The sentence: an error's meaning, a warning's text as the environment wrote
// it (without "WRN:").
std::string ReportSentence(const ReportWords &words);

// The reports of one call, in the order made: each one's sentence, with the
// detail of a warning 7719 carried to the error that follows it.
class ReportMessages {
public:
    std::string Of(const QZEFbReport &report);

private:
    unsigned int detail_ = 0;
};

#endif
