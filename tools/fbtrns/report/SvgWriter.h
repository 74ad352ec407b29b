/* SPDX-License-Identifier: MIT */
// The report's drawing as SVG: alone (fbtrns report --format svg) or inside
// the HTML page, where its terminals drawn apart link to their reports.
#ifndef FBTRNS_SVGWRITER_H
#define FBTRNS_SVGWRITER_H

#include <ostream>

#include "ReportLayout.h"
#include "ReportModel.h"

void WriteSvg(const SegmentPicture &picture, const PictureLayout &layout, bool inPage,
              std::ostream &out);

// The drawing's id of a device, "device-3": what the page links to.
std::string DeviceElementId(int device);

// The page's id of a device's whole tables, "device-3-all": what its fold
// lines link to.
std::string DeviceTablesId(int device);

#endif
