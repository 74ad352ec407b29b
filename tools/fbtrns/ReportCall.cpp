/*
 * Turns one library call into the picture model and writes that model in the chosen format.
 * PictureOfCall copies the result, record and reports into it, and WritePicture then needs nothing
 * else.
 */
#include "ReportCall.h"

#include <stdlib.h>

#include "DotWriter.h"
#include "HtmlWriter.h"
#include "Names.h"
#include "ReadCall.h"
#include "ReportLayout.h"
#include "SvgWriter.h"

SegmentPicture PictureOfCall(const std::string &folder, const std::vector<WiringRow> &rows) {
    ReadOutcome outcome = ReadHostFileSet(folder, rows);
    SegmentPicture picture;
    picture.folder = folder;
    picture.result = outcome.result;
    picture.resultName = ErrorNameOf(outcome.result, outcome.events.LastErrors());
    TakeRecord(*outcome.record, &picture);
    outcome.events.ForEach([&picture](const std::string &line) {
        if (!IsLibraryReport(line)) return;
        // Starts with no terminal (0) and no device (-1), as nothing here ties a report to either.
        PictureReport report{(unsigned int)picture.reports.size() + 1, false, 0, "", "", "", 0, -1};
        JournalError error;
        if (ParseJournalError(line, &error)) {
            report.error = true;
            report.number = error.code;
            // The first word of the error text; without a space the whole text is the name.
            report.name = error.text.substr(0, error.text.find(' '));
            report.message = error.text;
        } else {
            report.message = line.substr(4);   // behind "MSG "
            report.number = (unsigned int)strtoul(report.message.c_str() + 4, nullptr, 10);
        }
        picture.reports.push_back(report);
    });
    return picture;
}

void WritePicture(const SegmentPicture &picture, ReportFormat format, std::ostream &out) {
    if (format == REPORT_DOT) {
        WriteDot(picture, out);
        return;
    }
    // Only SVG and HTML need positions, so the graph output returns before the layout is computed.
    PictureLayout layout = LayOut(picture);
    if (format == REPORT_SVG)
        WriteSvg(picture, layout, false, out);
    else
        WriteHtml(picture, layout, out);
}
