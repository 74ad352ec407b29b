// SPDX-License-Identifier: MIT
#include "HtmlWriter.h"

#include <string>

#include "ReportText.h"
#include "SvgWriter.h"

namespace {

// Inline style and script only; no request of any kind.
const char kPolicy[] =
    "default-src 'none'; style-src 'unsafe-inline'; script-src 'unsafe-inline'";

const char kStyle[] =
    "body { margin: 1em; color: #222; font-family: system-ui, sans-serif; }\n"
    "h1 { font-size: 1.3em; margin: 0 0 0.3em; }\n"
    "h2 { font-size: 1.1em; }\n"
    ".summary { margin: 0 0 1em; }\n"
    "figure { margin: 0; }\n"
    "figure svg { display: block; width: 100%; height: auto; }\n"
    "figure svg.actual { width: auto; }\n"
    ".controls { margin: 0.5em 0; font-size: 0.9em; }\n"
    ".reports li { margin: 0.15em 0; }\n"
    ".reports .error .kind { color: #b00020; font-weight: bold; }\n"
    ".reports .warning .kind { color: #8a5a00; font-weight: bold; }\n"
    ".reports .where, .reports .message { font-family: monospace; }\n"
    ".reports li:target { background: #fff2b3; }\n"
    ".segment :target text { font-weight: bold; text-decoration: underline; }\n"
    ".segment .key { cursor: pointer; }\n"
    ".segment .key.muted { opacity: 0.3; }\n"
    "@page { size: A3 landscape; margin: 10mm; }\n"
    "@media print {\n"
    "  body { margin: 0; }\n"
    "  .controls { display: none; }\n"
    "  figure { break-after: page; }\n"
    "  figure svg, figure svg.actual { width: 100%; height: auto; max-height: 270mm; }\n"
    "}\n";

// Hovering a terminal or route shows it with its device, block and VCRs;
// a click on a legend key hides or shows the routes of that access method;
// a button switches between fitting the window and the drawing's own size.
const char kScript[] =
    "(function () {\n"
    "  var svg = document.querySelector('figure svg.segment');\n"
    "  if (!svg) return;\n"
    "  function each(selector, f) { Array.prototype.forEach.call(svg.querySelectorAll(selector), f); }\n"
    "  function clear() {\n"
    "    svg.classList.remove('dim');\n"
    "    each('.hot', function (e) { e.classList.remove('hot'); });\n"
    "  }\n"
    "  function show(n) {\n"
    "    clear();\n"
    "    svg.classList.add('dim');\n"
    "    each('[data-terminal=\"' + n + '\"]', function (e) { e.classList.add('hot'); });\n"
    "    var route = svg.querySelector('.route[data-terminal=\"' + n + '\"]');\n"
    "    if (!route) return;\n"
    "    var vcrs = (route.getAttribute('data-vcrs') || '').split(' ');\n"
    "    each('.device', function (d) {\n"
    "      if (d.getAttribute('data-device') !== route.getAttribute('data-device')) return;\n"
    "      Array.prototype.forEach.call(d.querySelectorAll('.block'), function (b) {\n"
    "        if (b.getAttribute('data-block') === route.getAttribute('data-block')) b.classList.add('hot');\n"
    "      });\n"
    "      Array.prototype.forEach.call(d.querySelectorAll('.vcr'), function (v) {\n"
    "        if (vcrs.indexOf(v.getAttribute('data-vcr')) >= 0) v.classList.add('hot');\n"
    "      });\n"
    "    });\n"
    "  }\n"
    "  svg.addEventListener('mouseover', function (event) {\n"
    "    var e = event.target.closest('[data-terminal]');\n"
    "    if (e) show(e.getAttribute('data-terminal')); else clear();\n"
    "  });\n"
    "  svg.addEventListener('mouseleave', clear);\n"
    "  each('.key', function (key) {\n"
    "    key.setAttribute('tabindex', '0');\n"
    "    key.setAttribute('role', 'button');\n"
    "    function toggle() {\n"
    "      var off = key.classList.toggle('muted');\n"
    "      each('.route[data-access-method=\"' + key.getAttribute('data-access-method') + '\"]',\n"
    "           function (r) { r.classList.toggle('off', off); });\n"
    "    }\n"
    "    key.addEventListener('click', toggle);\n"
    "    key.addEventListener('keydown', function (event) {\n"
    "      if (event.key === 'Enter' || event.key === ' ') { event.preventDefault(); toggle(); }\n"
    "    });\n"
    "  });\n"
    "  var controls = document.createElement('p');\n"
    "  controls.className = 'controls';\n"
    "  var size = document.createElement('button');\n"
    "  size.type = 'button';\n"
    "  size.textContent = 'actual size';\n"
    "  size.addEventListener('click', function () {\n"
    "    var actual = svg.classList.toggle('actual');\n"
    "    size.textContent = actual ? 'fit to window' : 'actual size';\n"
    "  });\n"
    "  controls.appendChild(size);\n"
    "  controls.appendChild(document.createTextNode(' Hover a terminal or route to follow it; click an access method in the legend to hide or show its routes.'));\n"
    "  svg.parentNode.insertBefore(controls, svg);\n"
    "})();\n";

std::string Plural(unsigned long long n, const char *one, const char *many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

void WriteSummary(const SegmentPicture &picture, std::ostream &out) {
    size_t wired = 0, routed = 0;
    for (const PictureTerminal &t : picture.terminals) {
        wired += t.state != TERMINAL_UNUSED;
        routed += t.state == TERMINAL_ROUTED;
    }
    out << "<p class=\"summary\">result " << MarkupText(ResultText(picture)) << " &middot; "
        << Plural(picture.devices.size(), "device", "devices") << " &middot; "
        << Plural(wired, "terminal", "terminals") << " wired, " << routed << " routed, "
        << wired - routed << " drawn apart &middot; "
        << Plural(picture.reportCount, "report", "reports") << "</p>\n";
}

// "1599000 more reports are not listed here (...); fbtrns check lists them
// all.", where the call made more than the page lists.
void WriteUnlisted(const SegmentPicture &picture, std::ostream &out) {
    if (picture.reportCount <= kListedReports) return;
    out << "<p class=\"more\">" << picture.reportCount - kListedReports << " more "
        << (picture.reportCount - kListedReports == 1 ? "report is" : "reports are")
        << " not listed here, the page lists the first " << kListedReports << " (";
    const char *separator = "";
    for (const auto &kind : picture.unlisted) {
        out << separator << kind.second << " " << MarkupText(kind.first);
        separator = ", ";
    }
    out << "); <code>fbtrns check</code> lists them all.</p>\n";
}

void WriteReports(const SegmentPicture &picture, std::ostream &out) {
    out << "<section class=\"reports\">\n<h2>Reports</h2>\n";
    if (picture.reportCount == 0) {
        out << "<p>none</p>\n</section>\n";
        return;
    }
    out << "<ol>\n";
    for (const PictureReport &r : picture.reports) {
        if (!ReportListed(r)) continue;
        out << "<li id=\"report-" << r.sequence << "\" class=\"" << (r.error ? "error" : "warning")
            << "\" data-report=\"" << MarkupText(ReportKey(r)) << "\"><span class=\"kind\">"
            << (r.error ? "error " : "warning ") << MarkupText(ReportKey(r)) << "</span> ";
        if (!r.where.empty()) out << "<span class=\"where\">" << MarkupText(r.where) << "</span> ";
        out << "<span class=\"message\">" << MarkupText(r.message) << "</span>";
        if (r.terminal != 0)
            out << " <a href=\"#terminal-" << r.terminal << "\">terminal " << r.terminal << "</a>";
        if (r.device >= 0 && r.device < (int)picture.devices.size())
            out << " <a href=\"#" << DeviceElementId(r.device) << "\">device "
                << MarkupText(picture.devices[r.device].pdTag) << "</a>";
        out << "</li>\n";
    }
    out << "</ol>\n";
    WriteUnlisted(picture, out);
    out << "</section>\n";
}

}  // namespace

void WriteHtml(const SegmentPicture &picture, const PictureLayout &layout, std::ostream &out) {
    out << "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
        << "<meta http-equiv=\"Content-Security-Policy\" content=\"" << kPolicy << "\">\n"
        << "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
        << "<title>fbtrns report: " << MarkupText(picture.folder) << "</title>\n"
        << "<style>\n" << kStyle << "</style>\n</head>\n<body>\n"
        << "<h1>Segment of " << MarkupText(picture.folder) << "</h1>\n";
    WriteSummary(picture, out);
    out << "<figure>\n";
    WriteSvg(picture, layout, true, out);
    out << "</figure>\n";
    WriteReports(picture, out);
    out << "<script>\n" << kScript << "</script>\n</body>\n</html>\n";
}
