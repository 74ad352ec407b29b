/* SPDX-License-Identifier: MIT */
// A segment whose tags hold what markup reads as its own (<, &, both quotes)
// and a byte above 0x7F, as host files in the system code page may: one
// device with one block, and a terminal wired to it in small letters.
#ifndef QZEFB_TEST_MARKUPTEXTS_H
#define QZEFB_TEST_MARKUPTEXTS_H

#include <string>

#include "FullSegment.h"
#include "HostFileFixture.h"

extern const char kMarkupDevice[];      // <D&"'\xE9>
extern const char kMarkupBlock[];       // <B&"'\xE9>
extern const char kMarkupWiredTag[];    // <b&"'\xE9>, as the caller wires it
extern const char kMarkupTerminal[];    // its --terminal argument, CSV-quoted

// Writes the six host files; the route that the wired terminal must show.
ExpectedRoute WriteMarkupTexts(const ProjectFolder &folder);

#endif
