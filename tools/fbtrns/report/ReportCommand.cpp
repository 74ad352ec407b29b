// SPDX-License-Identifier: MIT
// fbtrns report: one call of the library on a project folder, drawn as one
// HTML page, the SVG drawing alone or a Graphviz graph.
#include <errno.h>
#include <stdio.h>
#include <string.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "Cli.h"
#include "CliCommands.h"
#include "ReportCall.h"

namespace {

const char kUsage[] =
    "fbtrns report PROJECT_FOLDER [--wiring FILE]... [--terminal N,TAG,PARAM,DIR]...\n"
    "              [-o FILE] [--format html|svg|dot]\n";

const char kFooter[] =
    "Makes the call that fbtrns read makes and draws what the library made of\n"
    "the segment: the I/O module's terminals, a route from each developed\n"
    "terminal to its block coloured by access method and labelled with its\n"
    "access, the devices with their blocks and VCRs, the terminals left without\n"
    "access with the reports that name them, and the list of reports.\n"
    "html is one page that opens offline from disk; svg the drawing alone; dot\n"
    "the same graph for Graphviz.\n"
    "\n"
    "exit status: 0 the library returned 0; 1 it returned an error code; 2 usage\n"
    "error or a file that cannot be read or written.\n"
    "\n"
    "example:\n"
    "  fbtrns report examples/clean-segment --wiring examples/clean-segment/wiring.csv\n"
    "         -o clean.html";

struct ReportFormatName {
    ReportFormat format;
    const char *name;
};
#define REPORT_FORMAT_ROW_(name, text) {REPORT_##name, text},
const ReportFormatName kFormats[] = {REPORT_FORMATS(REPORT_FORMAT_ROW_)};
#undef REPORT_FORMAT_ROW_

struct ReportOptions {
    std::string folder;
    std::vector<std::string> wirings;     // --wiring files, in order
    std::vector<std::string> terminals;   // --terminal arguments, in order
    std::string output = kCliStandardOutput;
    std::string format = kFormats[0].name;
};

int RunReport(const CLI::App &report, const ReportOptions &options, const CliStreams &streams) {
    CliRejectExtras(report, "more than one PROJECT_FOLDER, also");
    if (report.count("PROJECT_FOLDER") == 0)
        throw CLI::ValidationError("report needs a PROJECT_FOLDER");
    const ReportFormatName *format = nullptr;
    for (const ReportFormatName &row : kFormats)
        if (options.format == row.name) format = &row;
    if (format == nullptr)
        throw CLI::ValidationError("--format is html, svg or dot, not " + options.format);
    int status = CliCheckFaultVariable(streams);
    if (status != FBTRNS_EXIT_OK) return status;
    std::vector<WiringRow> rows;
    status = CliCollectWiring(report, options.wirings, options.terminals, &rows, streams);
    if (status != FBTRNS_EXIT_OK) return status;

    SegmentPicture picture = PictureOfCall(options.folder, rows);
    std::ostringstream page;
    WritePicture(picture, format->format, page);
    status = CliWriteOutput(options.output, page.str(), streams);
    if (status != FBTRNS_EXIT_OK) return status;
    return picture.result != 0 ? FBTRNS_EXIT_FAILED : FBTRNS_EXIT_OK;
}

}  // namespace

CliCommand AddReportCommand(CLI::App &fbtrns, const CliStreams &streams) {
    CLI::App *report = fbtrns.add_subcommand(
        "report", "call QZEFbReadHostFileSet on PROJECT_FOLDER and draw the segment:\n"
                  "one HTML page, the SVG drawing alone or a Graphviz graph");
    report->footer(kFooter);
    std::shared_ptr<ReportOptions> options = std::make_shared<ReportOptions>();
    report->add_option("PROJECT_FOLDER", options->folder, "the project's top folder (required)");
    CliAddWiringOptions(report, &options->wirings, &options->terminals);
    CliAddOutputOption(report, &options->output);
    report->add_option("--format", options->format, "html (the default), svg or dot")
        ->type_name("FORMAT");
    return {report, kUsage,
            [report, options, streams]() { return RunReport(*report, *options, streams); }};
}
