/* SPDX-License-Identifier: MIT */
// The input of a whole-call fuzz target: a host file set cut from the bytes
// at lines "%%" and laid into a project folder of this process, and the
// terminal wiring that the bytes give.
#ifndef QZEFB_FUZZ_FUZZINPUT_H
#define QZEFB_FUZZ_FUZZINPUT_H

#include <stddef.h>
#include <stdint.h>

#include <string>
#include <vector>

#include "QZEFbTrns/QZEEdtIOMFbusData.h"

// The parts of the bytes: up to six host files, then the wiring.
std::vector<std::string> SplitParts(const uint8_t *data, size_t size);
const size_t kHostFileCount = 6;
const size_t kWiringPart = kHostFileCount;

// Writes the host files of parts into this process's project folder (on a
// memory file system where there is one); a file without its part is
// removed. Returns the project folder.
const std::string &LayHostFiles(const std::vector<std::string> &parts);

// Writes the terminal inputs of the wiring part, or without one, those
// derived from the Terminal part.
void WireFromParts(const std::vector<std::string> &parts, QZEEdtIOMFbusData *record);

#endif
