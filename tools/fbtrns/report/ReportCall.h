/* SPDX-License-Identifier: MIT */
// fbtrns report: one call of the library on a fresh record wired by the
// caller, turned into the picture that the report draws.
#ifndef FBTRNS_REPORTCALL_H
#define FBTRNS_REPORTCALL_H

#include <ostream>
#include <string>
#include <vector>

#include "ReportModel.h"
#include "Wiring.h"

// The formats of --format, in the order that --help lists them.
#define REPORT_FORMATS(X) \
    X(HTML, "html")       \
    X(SVG, "svg")         \
    X(DOT, "dot")

#define REPORT_FORMAT_ENUM_(name, text) REPORT_##name,
enum ReportFormat { REPORT_FORMATS(REPORT_FORMAT_ENUM_) };
#undef REPORT_FORMAT_ENUM_

SegmentPicture PictureOfCall(const std::string &folder, const std::vector<WiringRow> &rows);

void WritePicture(const SegmentPicture &picture, ReportFormat format, std::ostream &out);

#endif
