// SPDX-License-Identifier: MIT
// report_pages OUTDIR, run in the source tree: writes the pages that the browser test
// opens, each with the routes, the terminals drawn apart and the reports that
// its record says it must show:
//   OUTDIR/<name>.html, OUTDIR/<name>.expect.json, OUTDIR/<name>.dot (and
//   the drawing alone, OUTDIR/<name>.svg, for the examples)
// for both examples, a generated full segment and tags that markup would
// misread.
#include <stdio.h>
#include <stdlib.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Cli.h"
#include "Escape.h"
#include "ExampleRoutes.h"
#include "FullSegment.h"
#include "HostFileFixture.h"
#include "MarkupTexts.h"

namespace {

// A JSON string of host bytes as the page shows them (EscapedText): plain
// ASCII and UTF-8 only.
std::string Quoted(const std::string &text) {
    std::string out = "\"";
    for (char c : EscapedText(text)) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

void WriteExpectation(const std::string &path, const ExampleRoutes &page) {
    std::ostringstream json;
    json << "{\"routes\": [";
    for (size_t i = 0; i < page.routes.size(); ++i) {
        const ExpectedRoute &r = page.routes[i];
        json << (i ? ", " : "") << "{\"terminal\": " << r.terminal << ", \"accessMethod\": "
             << r.accessMethod << ", \"device\": " << Quoted(r.device) << ", \"block\": "
             << Quoted(r.block) << "}";
    }
    json << "], \"apart\": [";
    for (size_t i = 0; i < page.apart.size(); ++i) json << (i ? ", " : "") << page.apart[i];
    json << "], \"reports\": " << page.reports << ", \"leftOut\": [";
    for (size_t i = 0; i < page.leftOut.size(); ++i) json << (i ? ", " : "") << Quoted(page.leftOut[i]);
    json << "]}\n";
    std::ofstream(path, std::ios::binary) << json.str();
}

int Report(std::vector<std::string> args) {
    args.insert(args.begin(), {"fbtrns", "report"});
    std::vector<char *> argv;
    for (std::string &arg : args) argv.push_back(&arg[0]);
    std::ostringstream out, err;
    int status = FbtrnsMain((int)argv.size(), argv.data(), out, err);
    if (status != 0) fprintf(stderr, "report_pages: fbtrns report: %s", err.str().c_str());
    return status;
}

}  // namespace

int main(int argc, char **argv) {
    if (argc != 2) {
        fprintf(stderr, "usage: report_pages OUTDIR (in the source tree)\n");
        return 2;
    }
    std::string outdir = argv[1];
    int failed = 0;
    for (const ExampleRoutes &example : BundledExamples()) {
        std::string folder = "examples/" + example.name;
        std::string page = outdir + "/" + example.name;
        failed |= Report({folder, "--wiring", folder + "/wiring.csv", "-o", page + ".html"});
        failed |= Report({folder, "--wiring", folder + "/wiring.csv", "--format", "svg", "-o", page + ".svg"});
        failed |= Report({folder, "--wiring", folder + "/wiring.csv", "--format", "dot", "-o", page + ".dot"});
        WriteExpectation(page + ".expect.json", example);
    }

    ProjectFolder folder;
    FullSegment segment = WriteFullSegment(folder);
    std::vector<std::string> args = {folder.path()};
    for (const std::string &terminal : segment.terminals) {
        args.push_back("--terminal");
        args.push_back(terminal);
    }
    for (const char *format : {"html", "dot"}) {
        std::vector<std::string> written = args;
        written.insert(written.end(), {"--format", format, "-o", outdir + "/full-segment." + format});
        failed |= Report(written);
    }
    WriteExpectation(outdir + "/full-segment.expect.json", ExampleRoutes{"full-segment", segment.routes, {}, 0, {}});

    ProjectFolder markup;
    ExpectedRoute route = WriteMarkupTexts(markup);
    for (const char *format : {"html", "dot"})
        failed |= Report({markup.path(), "--terminal", kMarkupTerminal, "--format", format, "-o",
                          outdir + "/markup-texts." + format});
    WriteExpectation(outdir + "/markup-texts.expect.json", ExampleRoutes{"markup-texts", {route}, {}, 0, {}});
    return failed ? 1 : 0;
}
