/* SPDX-License-Identifier: MIT */
// The report as one self-contained HTML page: the drawing inline, the list of
// reports below it, a little script for hovering and filtering. It asks for
// nothing outside itself (its content security policy forbids it), so it
// opens from disk offline, and it reads the same with scripts off.
#ifndef FBTRNS_HTMLWRITER_H
#define FBTRNS_HTMLWRITER_H

#include <ostream>

#include "ReportLayout.h"
#include "ReportModel.h"

void WriteHtml(const SegmentPicture &picture, const PictureLayout &layout, std::ostream &out);

#endif
