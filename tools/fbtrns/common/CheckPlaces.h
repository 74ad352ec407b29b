/* SPDX-License-Identifier: MIT */
// Where fbtrns check points: host files under the project folder as the
// engineer named it, relative to the working folder, and the wiring rows.
#ifndef FBTRNS_CHECKPLACES_H
#define FBTRNS_CHECKPLACES_H

#include <stddef.h>

#include <string>
#include <vector>

#include "Diagnostic.h"
#include "QZEFbTrns/QZEFbObserver.h"
#include "Wiring.h"

struct CheckPlaces {
    std::string project;                     // the folder, relative where it can be
    const std::vector<WiringRow> *rows = nullptr;
    std::string hfs;                         // its Hfs folder as spelled on disk, if not "Hfs"
    std::vector<std::string> fileNames;      // by QZEFbHostFile: as spelled on disk, if found
};

// A path as shown: relative to the working folder when it lies below it,
// '/' between names, no separator at the end.
std::string ShownPath(const std::string &folder);

// The places of a project folder as named: shown as ShownPath shows it, the
// Hfs folder and the host files under the names they have on disk where the
// library matched them case-blind (a folder copied from Windows).
CheckPlaces PlacesOfFolder(const std::string &folder, const std::vector<WiringRow> *rows);

// "Device.hfs" for QZEFB_FILE_DEVICE ...; null for no file.
const char *HostFileNameOf(int file);

// "<project>/Hfs", the folder of the host files.
std::string HfsFolderPath(const CheckPlaces &places);

// "<project>/Hfs/Device.hfs"; "" for no file.
std::string HostFilePath(const CheckPlaces &places, int file);

// A place in a host file; text (not zero-terminated) is its line, or null.
SourcePlace HostPlace(const CheckPlaces &places, const QZEFbLocation &at, const char *text,
                      size_t length);

// The wiring row of a terminal, or null.
const WiringRow *RowOfTerminal(const CheckPlaces &places, unsigned int terminal);

// The wiring columns that a diagnostic points at.
enum WiringField { WIRING_TERMINAL = 0, WIRING_BLOCK_TAG, WIRING_PARAMETER, WIRING_DIRECTION };

// The row's field in its file, or the --terminal argument.
SourcePlace WiringPlace(const WiringRow &row, WiringField field);

#endif
