// SPDX-License-Identifier: MIT
#include "HtmlWriter.h"

#include <string>

#include "Names.h"
#include "ReportText.h"
#include "SvgWriter.h"

namespace {


// Inline style and script only; no request of any kind.
const char kPolicy[] =
    "default-src 'none'; style-src 'unsafe-inline'; script-src 'unsafe-inline'";

// On screen the drawing is shown and the sheets are hidden; in print, the split class on the main
// element swaps them. An A3 landscape page with 10mm margins leaves 277mm of height: a later sheet
// may use 275mm, while the first is held to 245mm because the title and summary stand above it.
// The fit class is switched by the script's button, so its name must stay the same in both. The
// text goes into the style element unescaped.
const char kStyle[] =
    "body { margin: 1em; color: #222; font-family: system-ui, sans-serif; }\n"
    "h1 { font-size: 1.3em; margin: 0 0 0.3em; }\n"
    "h2 { font-size: 1.1em; }\n"
    ".summary { margin: 0 0 0.5em; }\n"
    ".controls { margin: 0.3em 0 0.6em; font-size: 0.95em; }\n"
    ".layout { display: flex; align-items: flex-start; gap: 1em; }\n"
    ".legend { position: sticky; top: 0.5em; flex: none; max-width: 14em; font-size: 0.9em; }\n"
    ".legend h2 { margin: 0 0 0.4em; }\n"
    ".legend ul { list-style: none; margin: 0; padding: 0; }\n"
    ".legend li { margin: 0 0 0.3em; }\n"
    ".legend button { display: flex; align-items: center; gap: 0.5em; width: 100%; text-align: left;\n"
    "  font: inherit; color: #222; background: #fff; border: 1px solid #595959; border-radius: 3px; padding: 0.2em 0.4em; }\n"
    ".legend button[aria-pressed=\"false\"] { background: #e6e6e6; text-decoration: line-through; }\n"
    ".legend button:focus-visible, .controls button:focus-visible { outline: 3px solid #0b57a4; outline-offset: 1px; }\n"
    ".legend svg.sample { flex: none; }\n"
    ".drawing { flex: 1 1 auto; min-width: 0; overflow: auto; }\n"
    ".drawing:focus-visible { outline: 3px solid #0b57a4; }\n"
    ".drawing svg.segment { display: block; }\n"
    ".drawing.fit svg.segment { width: 100%; height: auto; max-height: 92vh; }\n"
    ".segment :focus-visible > .hit, .segment .route:focus-visible polyline { outline: none; }\n"
    ".sheets { display: none; }\n"
    ".devices details { margin: 0.2em 0; }\n"
    ".devices table { border-collapse: collapse; margin: 0.3em 1em 0.6em 0; display: inline-table; vertical-align: top; }\n"
    ".devices th, .devices td { text-align: left; padding: 0.05em 0.6em 0.05em 0; font-family: monospace; }\n"
    ".devices caption { text-align: left; font-weight: bold; }\n"
    ".reports li { margin: 0.15em 0; }\n"
    ".reports .error .kind { color: #b00020; font-weight: bold; }\n"
    ".reports .warning .kind { color: #7a4f00; font-weight: bold; }\n"
    ".reports .where, .reports .message { font-family: monospace; }\n"
    ".reports li:target { background: #fff2b3; }\n"
    "a { color: #0b57a4; }\n"
    ".segment :target text { font-weight: bold; text-decoration: underline; }\n"
    "@page { size: A3 landscape; margin: 10mm; }\n"
    "@media print {\n"
    "  body { margin: 0; }\n"
    "  h1 { font-size: 14pt; }\n"
    "  .controls, .legend { display: none; }\n"
    "  .drawing { overflow: visible; }\n"
    "  .drawing svg.segment { width: 100%; height: auto; max-height: 245mm; }\n"
    "  .split .drawing { display: none; }\n"
    "  .split .sheets { display: block; }\n"
    "  .sheets svg { display: block; width: 100%; height: auto; max-height: 245mm; break-after: page; }\n"
    "  .sheets svg + svg { max-height: 275mm; }\n"
    "  .devices { break-before: page; }\n"
    "}\n";

// Hovering or focusing a terminal, route, device or block shows its routes
// with their terminals, blocks and VCRs; the arrow keys follow a route from
// its terminal to its block and back; a legend key hides or shows the routes
// of its access method; a button fits the drawing to the window and back.
const char kScript[] =
    "(function () {\n"
    "  var svg = document.querySelector('.drawing svg.segment');\n"
    "  if (!svg) return;\n"
    "  function all(root, selector) { return Array.prototype.slice.call(root.querySelectorAll(selector)); }\n"
    "  function attr(e, name) { return e.getAttribute(name); }\n"
    "  function deviceOf(e) { return e.closest('.device'); }\n"
    "  function blockRow(route) {\n"
    "    var device = all(svg, '.device').filter(function (d) { return attr(d, 'data-device') === attr(route, 'data-device'); })[0];\n"
    "    return device && all(device, '.block').filter(function (b) { return attr(b, 'data-block') === attr(route, 'data-block'); })[0];\n"
    "  }\n"
    "  function routesOf(e) {\n"
    "    if (e.hasAttribute('data-terminal'))\n"
    "      return all(svg, '.route[data-terminal=\"' + attr(e, 'data-terminal') + '\"]');\n"
    "    var device = deviceOf(e);\n"
    "    if (!device) return [];\n"
    "    return all(svg, '.route').filter(function (r) {\n"
    "      if (attr(r, 'data-device') !== attr(device, 'data-device')) return false;\n"
    "      if (e.classList.contains('block')) return attr(r, 'data-block') === attr(e, 'data-block');\n"
    "      if (e.classList.contains('vcr')) return (attr(r, 'data-vcrs') || '').split(' ').indexOf(attr(e, 'data-vcr')) >= 0;\n"
    "      return true;\n"
    "    });\n"
    "  }\n"
    "  function clear() {\n"
    "    svg.classList.remove('dim');\n"
    "    all(svg, '.hot').forEach(function (e) { e.classList.remove('hot'); });\n"
    "  }\n"
    "  function show(e) {\n"
    "    clear();\n"
    "    svg.classList.add('dim');\n"
    "    e.classList.add('hot');\n"
    "    routesOf(e).forEach(function (route) {\n"
    "      all(svg, '[data-terminal=\"' + attr(route, 'data-terminal') + '\"]').forEach(function (t) { t.classList.add('hot'); });\n"
    "      var block = blockRow(route);\n"
    "      if (block) block.classList.add('hot');\n"
    "      var vcrs = (attr(route, 'data-vcrs') || '').split(' ');\n"
    "      all(deviceOf(block || route) || svg, '.vcr').forEach(function (v) {\n"
    "        if (vcrs.indexOf(attr(v, 'data-vcr')) >= 0) v.classList.add('hot');\n"
    "      });\n"
    "    });\n"
    "  }\n"
    "  var shown = '[data-terminal], .block, .vcr, .device > .head';\n"
    "  function pick(event) {\n"
    "    var e = event.target.closest && event.target.closest(shown);\n"
    "    if (e) show(e); else clear();\n"
    "  }\n"
    "  svg.addEventListener('mouseover', pick);\n"
    "  svg.addEventListener('focusin', pick);\n"
    "  svg.addEventListener('mouseleave', function () { if (!svg.contains(document.activeElement)) clear(); });\n"
    "  svg.addEventListener('focusout', function (event) { if (!svg.contains(event.relatedTarget)) clear(); });\n"
    "  svg.addEventListener('keydown', function (event) {\n"
    "    var e = event.target, next = null;\n"
    "    if (event.key === 'ArrowRight') {\n"
    "      if (e.classList.contains('terminal')) next = routesOf(e)[0];\n"
    "      else if (e.classList.contains('route')) next = blockRow(e);\n"
    "    } else if (event.key === 'ArrowLeft') {\n"
    "      if (e.classList.contains('block')) next = routesOf(e)[0];\n"
    "      else if (e.classList.contains('route')) next = svg.querySelector('.terminal[data-terminal=\"' + attr(e, 'data-terminal') + '\"]');\n"
    "    }\n"
    "    if (next) { event.preventDefault(); next.focus(); }\n"
    "  });\n"
    "  all(document, '.legend button[data-access-method]').forEach(function (key) {\n"
    "    key.addEventListener('click', function () {\n"
    "      var on = attr(key, 'aria-pressed') !== 'true';\n"
    "      key.setAttribute('aria-pressed', on ? 'true' : 'false');\n"
    "      all(svg, '.route[data-access-method=\"' + attr(key, 'data-access-method') + '\"]')\n"
    "        .forEach(function (r) { r.classList.toggle('off', !on); });\n"
    "    });\n"
    "  });\n"
    "  var drawing = svg.parentNode, fit = document.querySelector('.controls button.fit');\n"
    "  fit.hidden = false;\n"
    "  fit.addEventListener('click', function () {\n"
    "    var on = drawing.classList.toggle('fit');\n"
    "    fit.setAttribute('aria-pressed', on ? 'true' : 'false');\n"
    "  });\n"
    "})();\n";

// Only 1 takes the singular, so 0 gives "0 devices".
std::string Plural(unsigned long long n, const char *one, const char *many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

// Counts a terminal as wired in any state but unused. Routed ones are a part of those, so the
// difference cannot fall below zero: with 5 wired and 4 routed, the line reports 1 drawn apart.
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
    // Besides skipping an empty note, this keeps the unsigned subtractions below from wrapping
    // round.
    if (picture.reportCount <= kListedReports) return;
    out << "<p class=\"more\">" << picture.reportCount - kListedReports << " more "
        << (picture.reportCount - kListedReports == 1 ? "report is" : "reports are")
        << " not listed here, the page lists the first " << kListedReports << " (";
    const char *separator = "";
    // Breaks the unlisted reports down by kind, each as its count and name, separated by commas.
    for (const auto &kind : picture.unlisted) {
        out << separator << kind.second << " " << MarkupText(kind.first);
        separator = ", ";
    }
    out << "); <code>fbtrns check</code> lists them all.</p>\n";
}

// Writes the listed reports as a numbered list in which each item can be a link target, by its
// sequence number. Links lead from a report to its terminal and device in the page, and to an
// earlier report it follows from or was caused by. A link to another report is made only where
// that report is itself in the list.
void WriteReports(const SegmentPicture &picture, std::ostream &out) {
    out << "<section class=\"reports\" aria-labelledby=\"reports-title\">\n<h2 id=\"reports-title\">Reports</h2>\n";
    // The section is closed before the early return, so the page stays well formed when there are
    // no reports.
    if (picture.reportCount == 0) {
        out << "<p>none</p>\n</section>\n";
        return;
    }
    out << "<ol>\n";
    // Sized one above the terminal count so that a terminal's number is its index; slot 0 stays
    // unused. A value of 0 means that no error has been listed yet for that terminal, which needs
    // sequence numbers to start above 0.
    std::vector<unsigned long long> firstError(QZE_FB_TERMINALS + 1, 0);   // by terminal: its first error's sequence
    for (const PictureReport &r : picture.reports) {
        // The picture can hold reports that the list leaves out. They are skipped before
        // firstError is touched, so it names only reports that have an item to link to.
        if (!ReportListed(r)) continue;
        out << "<li id=\"report-" << r.sequence << "\" class=\"" << (r.error ? "error" : "warning")
            << "\" data-report=\"" << MarkupText(ReportKey(r)) << "\"><span class=\"kind\">"
            << (r.error ? "error " : "warning ") << MarkupText(ReportKey(r)) << "</span> ";
        if (!r.where.empty()) out << "<span class=\"where\">" << MarkupText(r.where) << "</span> ";
        out << "<span class=\"message\">" << MarkupText(r.message) << "</span>";
        if (r.terminal != 0)
            out << " <a href=\"#terminal-" << r.terminal << "\">terminal " << r.terminal << "</a>";
        // A terminal's later errors follow from its first, as check tells them.
        if (r.error && r.terminal != 0 && r.terminal < firstError.size()) {
            // If reports 4 and 9 are both errors of terminal 3, report 4 is stored and gets no
            // link, and report 9 links back to 4. Warnings neither set the entry nor get this
            // link.
            if (firstError[r.terminal] == 0)
                firstError[r.terminal] = r.sequence;
            else
                out << " <a class=\"because\" href=\"#report-" << firstError[r.terminal]
                    << "\">it follows from terminal " << r.terminal << "&#39;s first fault</a>";
        }
        // A record left out that caused it: linked to the report that left it out.
        if (!r.cause.empty() && r.causeReport != 0 && r.causeReport <= kListedReports)
            out << " <a class=\"because\" href=\"#report-" << r.causeReport << "\">because "
                << MarkupText(r.cause) << "</a>";
        else if (!r.cause.empty())
            out << " <span class=\"because\">because " << MarkupText(r.cause) << "</span>";
        // A negative index means that the report has no device. The upper bound is checked as
        // well, since the index is used to fetch the tag.
        if (r.device >= 0 && r.device < (int)picture.devices.size())
            out << " <a href=\"#" << DeviceElementId(r.device) << "\">device "
                << MarkupText(picture.devices[r.device].pdTag) << "</a>";
        out << "</li>\n";
    }
    out << "</ol>\n";
    WriteUnlisted(picture, out);
    out << "</section>\n";
}

// The legend beside the drawing: each access method's line and marker, its
// number and meaning, as a key that hides or shows its routes.
void WriteLegend(std::ostream &out) {
    // Takes no picture: the legend shows all access methods, even those that no route in this
    // segment uses.
    out << "<section class=\"legend\" aria-labelledby=\"legend-title\">\n<h2 id=\"legend-title\">Access method</h2>\n"
        << "<p>line, end marker and (number) on each route</p>\n<ul>\n";
    for (int m = 1; m <= kAccessMethodCount; ++m) {
        const AccessMethodStyle *style = AccessMethodStyleOf(m);
        // A key starts as pressed because all routes are visible at first. The script flips
        // aria-pressed and finds the routes by data-access-method, so the number here has to be
        // the one that the drawing puts on its routes.
        out << "<li><button type=\"button\" aria-pressed=\"true\" data-access-method=\"" << m
            << "\"><svg class=\"segment sample\" width=\"48\" height=\"12\" aria-hidden=\"true\"><g class=\"key m" << m
            << "\"><line x1=\"2\" y1=\"6\" x2=\"44\" y2=\"6\"/></g></svg>(" << m << ") "
            << AccessMethodMeaning(m) << ", " << style->markerName << "</button></li>\n";
    }
    out << "</ul>\n</section>\n";
}

// The drawing in bands of a sheet each, for print, where it is too large
// for one sheet at a legible size.
void WriteSheets(const PictureLayout &layout, std::ostream &out) {
    // The same condition decides the split class in WriteHtml. The two must agree: with the class
    // but no sheets, print would hide the drawing and put nothing in its place.
    if (layout.sheets.size() < 2) return;
    out << "<div class=\"sheets\" aria-hidden=\"true\">\n";
    // Each sheet is a window onto the one drawing, which it refers to by id, so the shapes are not
    // written again. The top is cut down to a whole number, and width and height are rounded: y
    // 1000.7 and height 499.6 give 1000 and 500.
    for (const Sheet &sheet : layout.sheets)
        out << "<svg xmlns=\"http://www.w3.org/2000/svg\" class=\"segment\" viewBox=\"0 " << (long)sheet.y << " "
            << (long)(layout.width + 0.5) << " " << (long)(sheet.h + 0.5) << "\"><use href=\"#drawing\"/></svg>\n";
    out << "</div>\n";
}

// Every block and VCR of each device, in two tables, folded: what the
// drawing's "+ 30 more blocks" opens.
void WriteDeviceTables(const SegmentPicture &picture, const PictureLayout &layout, std::ostream &out) {
    if (picture.devices.empty()) return;
    out << "<section class=\"devices\" aria-labelledby=\"devices-title\">\n<h2 id=\"devices-title\">Blocks and VCRs "
           "of each device</h2>\n";
    // Follows the layout's order, while d remains the index into the picture. The ids and the
    // lookup of reaching terminals need that index, not the position in this loop.
    for (size_t d : layout.deviceOrder) {
        const PictureDevice &device = picture.devices[d];
        // Escaped once and used three times below; a second escaping would show entities in the
        // page.
        std::string tag = MarkupText(device.pdTag);
        out << "<details><summary>" << tag << ": " << Plural(device.blocks.size(), "block", "blocks") << ", "
            << Plural(device.vcrs.size(), "VCR", "VCRs") << "</summary>\n<div id=\"" << DeviceTablesId((int)d)
            << "\">\n<table><caption>blocks of " << tag
            << "</caption>\n<thead><tr><th scope=\"col\">blk</th><th scope=\"col\">tag</th><th scope=\"col\">type</th>"
               "<th scope=\"col\">index</th><th scope=\"col\">terminals (method)</th></tr></thead>\n<tbody>\n";
        // Unlike the graph's tables, this one keeps blocks that no terminal reaches; their last
        // cell is empty.
        for (size_t b = 0; b < device.blocks.size(); ++b) {
            const PictureBlock &block = device.blocks[b];
            out << "<tr><td>" << block.number << "</td><td>" << MarkupText(block.tag) << "</td><td>"
                << MarkupText(block.type) << "</td><td>" << block.index << "</td><td>"
                << MarkupText(ReachingTerminals(picture, d, b)) << "</td></tr>\n";
        }
        out << "</tbody></table>\n<table><caption>VCRs of " << tag
            << "</caption>\n<thead><tr><th scope=\"col\">vcr</th><th scope=\"col\">kind</th></tr></thead>\n<tbody>\n";
        for (const PictureVcr &vcr : device.vcrs) {
            const char *kind = VcrKindName(vcr.kind);
            // A kind without a name is shown as its number, so a null pointer never reaches the
            // stream.
            out << "<tr><td>" << vcr.number << "</td><td>" << (kind != nullptr ? kind : std::to_string(vcr.kind))
                << "</td></tr>\n";
        }
        out << "</tbody></table>\n</div>\n</details>\n";
    }
    out << "</section>\n";
}

}  // namespace

// Writes the whole page in one pass: head with policy and style, summary, controls, legend beside
// the drawing, print sheets, device tables, reports, script. The parts are tied together by ids,
// classes and data attributes, so a name changed in one writer has to be changed in the style, the
// script and the links that use it. The layout must have been made from the same picture, since
// its device order is used to index the picture's devices.
void WriteHtml(const SegmentPicture &picture, const PictureLayout &layout, std::ostream &out) {
    out << "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
        << "<meta http-equiv=\"Content-Security-Policy\" content=\"" << kPolicy << "\">\n"
        << "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
        << "<title>fbtrns report: " << MarkupText(picture.folder) << "</title>\n"
        << "<style>\n" << kStyle << "</style>\n</head>\n<body>\n<main" << (layout.sheets.size() > 1 ? " class=\"split\"" : "")
        << ">\n<h1>Segment of " << MarkupText(picture.folder) << "</h1>\n";
    WriteSummary(picture, out);
    // The button is written hidden and the script reveals it, so a reader without script sees no
    // button that does nothing. The script uses it without a null check, so it has to be on the
    // page whenever the drawing is.
    out << "<p class=\"controls\"><button type=\"button\" class=\"fit\" aria-pressed=\"false\" hidden>fit to "
           "window</button> Hover or focus (Tab) a terminal, route, device or block to follow its routes; the arrow "
           "keys go from a terminal along its route to its block and back. A key of the legend hides or shows the "
           "routes of its access method.</p>\n<div class=\"layout\">\n";
    WriteLegend(out);
    // The tabindex lets the keyboard reach this region, which scrolls when the drawing is larger
    // than the window. The script takes the drawing's parent element as the one to give the fit
    // class, so no other element may come between them.
    out << "<div class=\"drawing\" role=\"region\" aria-label=\"drawing\" tabindex=\"0\">\n";
    WriteSvg(picture, layout, true, out);
    out << "</div>\n</div>\n";
    // The sheets stand outside the drawing's element because print hides that element on a split
    // page, and they would vanish with it.
    WriteSheets(layout, out);
    WriteDeviceTables(picture, layout, out);
    WriteReports(picture, out);
    // The script comes last because it runs as soon as it is parsed and looks up the drawing, the
    // legend keys and the fit button at once; placed earlier, it would find no drawing and stop.
    // It is written unescaped, so its text must never contain a closing script tag.
    out << "</main>\n<script>\n" << kScript << "</script>\n</body>\n</html>\n";
}
