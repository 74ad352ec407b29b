// SPDX-License-Identifier: MIT
#include "Diagnostic.h"

#include <stdio.h>


// Turns diagnostics and their counts into the short words and figures shown to the user.
// SummaryCounts puts its phrases together with Counted, and DiagnosticTag writes its codes with
// HexCode. No function keeps state between calls; AddCounts alone changes an argument, the running
// total.
const char *DiagnosticKindName(DiagnosticKind kind) {
    switch (kind) {
    case DIAGNOSTIC_ERROR: return "error";
    case DIAGNOSTIC_WARNING: return "warning";
    default: return "note";
    }
}

// Zero takes the plural too: "0 errors", "1 error". The s goes at the end of a phrase, as in "2
// root causes".
static std::string Counted(unsigned int n, const char *word) {
    return std::to_string(n) + " " + word + (n == 1 ? "" : "s");
}

const char *RelatedRoleName(RelatedRole role) {
    switch (role) {
    case RELATED_BLOCK: return "block";
    case RELATED_PARAMETER: return "parameter";
    case RELATED_DEVICE: return "device";
    case RELATED_VIEW: return "view";
    case RELATED_TERMINAL: return "terminal";
    case RELATED_VCR_USAGE: return "VCR usage";
    case RELATED_CAUSE: return "cause";
    case RELATED_FIRST: return "first";
    default: return "record";
    }
}

// Only the counts are summed; the total's folder, result and resultName stay as they were.
void AddCounts(const FolderSummary &folder, FolderSummary *total) {
    total->errors += folder.errors;
    total->warnings += folder.warnings;
    total->notes += folder.notes;
    total->causes += folder.causes;
    total->consequences += folder.consequences;
}

std::string SummaryCounts(const FolderSummary &summary) {
    std::string errors = Counted(summary.errors, "error");
    if (summary.consequences != 0)
        errors += " (" + Counted(summary.causes, "root cause") + ", " +
                  Counted(summary.consequences, "consequence") + ")";
    return errors + ", " + Counted(summary.warnings, "warning") + ", " + Counted(summary.notes, "note");
}

std::string HexCode(unsigned int code) {
    char text[16];
    snprintf(text, sizeof text, "0x%08X", code);
    return text;
}

std::string DiagnosticTag(const Diagnostic &d) {
    std::string tag;
    if (d.kind == DIAGNOSTIC_NOTE && d.number == 0) {
        tag = d.name;
    } else if (d.kind == DIAGNOSTIC_WARNING) {
        tag = "warning " + std::to_string(d.number) + (d.name.empty() ? "" : " " + d.name);
    } else {
        tag = d.name + " " + HexCode(d.number);
    }
    // A folded warning is listed only when it has no detail: an error READ_FILE 0x20000108 with
    // warning 7711 of detail 0 gives "[READ_FILE 0x20000108, warning 7711]".
    for (const FoldedWarning &w : d.warnings)
        if (w.detail == 0) tag += ", warning " + std::to_string(w.number);
    // A named detail is shown by its name alone; the number serves when there is no name, and 0
    // adds nothing.
    if (!d.detailName.empty())
        tag += ", detail " + d.detailName;
    else if (d.detail != 0)
        tag += ", detail " + HexCode(d.detail);
    return "[" + tag + "]";
}

