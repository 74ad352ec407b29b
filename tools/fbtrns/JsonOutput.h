// --json: the call as one JSON object
//   {"result", "record": {"deviceCount", "devices", "terminals"}, "events",
//    "memory": {"allocations", "live"}}
// with the record's own field names. Texts are the field's bytes up to its
// first zero (or its full length), bytes 0x80 to 0xFF read as U+0080 to
// U+00FF, so the output is valid JSON for any bytes.
#ifndef FBTRNS_JSONOUTPUT_H
#define FBTRNS_JSONOUTPUT_H

#include <ostream>
#include <string>

#include "ReadCall.h"

void WriteJson(const ReadOutcome &outcome, std::ostream &out);

// A JSON string literal, quotes included.
std::string JsonString(const std::string &bytes);

#endif
