// SPDX-License-Identifier: MIT
#include "FuzzInput.h"

#include <stdlib.h>
#include <string.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

#include "FuzzTargets.h"

namespace fs = std::filesystem;

namespace {

// Turns one fuzz input into what a whole call needs: SplitParts cuts the bytes, LayHostFiles puts
// the first six parts on disk and WireFromParts fills terminal entries of a record. A name's index
// below is the index of its part, so reordering the names changes what existing inputs mean. The
// folder outlives a single input, so each LayHostFiles call writes or removes all six files.
const char *const kHostFiles[] = {"Device.hfs",   "Blkinfo.hfs",  "Blkparam.hfs",
                                  "Terminal.hfs", "Vcrusage.hfs", "View.hfs"};

// One project folder per process, on a memory file system where there is one.
class FuzzProject {
public:
    FuzzProject() {
        std::error_code ignored;
        fs::path base = fs::is_directory("/dev/shm", ignored) ? fs::path("/dev/shm")
                                                               : fs::temp_directory_path();
        std::string pattern = (base / "qzefb-fuzz-XXXXXX").string();
        // mkdtemp replaces the X's in place, so pattern holds the real folder name only after this
        // call.
        if (mkdtemp(&pattern[0]) == nullptr) abort();
        path_ = pattern;
        fs::create_directory(fs::path(path_) / "Hfs");
    }
    ~FuzzProject() {
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    const std::string &path() const { return path_; }

    // Removal matters because the folder still holds the previous input's files. An empty part
    // leaves an empty file instead. With two parts, Device.hfs and Blkinfo.hfs are written and the
    // other four removed.
    void Lay(const std::vector<std::string> &parts) const {
        for (size_t i = 0; i < kHostFileCount; ++i) {
            fs::path file = fs::path(path_) / "Hfs" / kHostFiles[i];
            if (i >= parts.size()) {
                std::error_code ignored;
                fs::remove(file, ignored);
                continue;
            }
            std::ofstream out(file, std::ios::binary | std::ios::trunc);
            out.write(parts[i].data(), (std::streamsize)parts[i].size());
            if (!out) abort();
        }
    }

private:
    std::string path_;
};

// Splits at LF and drops one CR before it. Text ending in LF gives a last empty line, and empty
// text gives one empty line.
std::vector<std::string> Lines(const std::string &text) {
    std::vector<std::string> lines;
    size_t at = 0;
    while (at <= text.size()) {
        size_t lf = text.find('\n', at);
        std::string line = text.substr(at, lf == std::string::npos ? std::string::npos : lf - at);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
        if (lf == std::string::npos) break;
        at = lf + 1;
    }
    return lines;
}

// As the caller writes a text field: up to its size, zero-padded, no
// terminating zero when full.
void SetField(char *field, size_t size, const std::string &text) {
    memset(field, 0, size);
    memcpy(field, text.data(), text.size() < size ? text.size() : size);
}

void Wire(QZEEdtIOMFbusData *record, int terminal, const std::string &tag, const std::string &param,
          int32_t direction) {
    // Callers pass on whatever number they parsed; one outside 1 to 32 is dropped here, before it
    // becomes an index.
    if (terminal < 1 || terminal > QZE_FB_TERMINALS) return;
    QZEEdtIOMFbusTerminal &entry = record->terminals[terminal - 1];
    SetField(entry.BlockTag, sizeof entry.BlockTag, tag);
    SetField(entry.ParameterName, sizeof entry.ParameterName, param);
    entry.direction = direction;
}

// Lines "terminal,tag,parameter,direction"; others (a header) are passed by.
void WireFromList(const std::string &list, QZEEdtIOMFbusData *record) {
    for (const std::string &line : Lines(list)) {
        std::vector<std::string> fields;
        size_t at = 0;
        for (;;) {
            size_t comma = line.find(',', at);
            fields.push_back(line.substr(at, comma == std::string::npos ? std::string::npos : comma - at));
            if (comma == std::string::npos) break;
            at = comma + 1;
        }
        // Pads a short line so that the indexes below exist: "3,FT1" gets an empty parameter and
        // an empty direction, which becomes 0.
        fields.resize(4);
        const std::string &direction = fields[3];
        // Other text is read as a C-style number, so "0x10" gives 16 and the record can carry
        // directions besides 1 and 2.
        int32_t value = direction == "in" ? QZE_FB_DIRECTION_INPUT
                        : direction == "out" ? QZE_FB_DIRECTION_OUTPUT
                                             : (int32_t)strtol(direction.c_str(), nullptr, 0);
        Wire(record, atoi(fields[0].c_str()), fields[1], fields[2], value);
    }
}

// Terminal n to the n-th section of the Terminal part: its BlockTag and
// ParameterName, out when its Access names a publisher.
void WireFromTerminalPart(const std::string &part, QZEEdtIOMFbusData *record) {
    int terminal = 0;
    std::string tag, param, access;
    // Wires the section just finished, then clears its texts so that the next section inherits
    // none of them. While terminal is 0 it only clears, which discards keys before the first
    // header.
    auto flush = [&]() {
        if (terminal > 0)
            Wire(record, terminal, tag, param,
                 access.find("PUB") != std::string::npos ? QZE_FB_DIRECTION_OUTPUT
                                                         : QZE_FB_DIRECTION_INPUT);
        tag.clear();
        param.clear();
        access.clear();
    };
    for (const std::string &line : Lines(part)) {
        if (line.compare(0, 1, "[") == 0) {
            flush();
            ++terminal;
        } else if (line.compare(0, 9, "BlockTag=") == 0) {
            tag = line.substr(9);
        } else if (line.compare(0, 14, "ParameterName=") == 0) {
            param = line.substr(14);
        } else if (line.compare(0, 7, "Access=") == 0) {
            access = line.substr(7);
        }
    }
    // No header follows the last section, so it is wired here.
    flush();
}

}  // namespace

std::vector<std::string> SplitParts(const uint8_t *data, size_t size) {
    const std::string bytes((const char *)data, size);
    const std::string separator = QZEFB_FUZZ_PART_SEPARATOR;
    std::vector<std::string> parts;
    size_t at = 0;
    // Cuts at most six times: the seventh part keeps the rest, further separators included. The
    // separator consumes the LF on both sides, so the "%%" lines around an empty part need an
    // empty line between them. Empty input gives one empty part.
    while (parts.size() < kWiringPart + 1) {
        size_t next = bytes.find(separator, at);
        if (next == std::string::npos || parts.size() == kWiringPart) {
            parts.push_back(bytes.substr(at));
            break;
        }
        parts.push_back(bytes.substr(at, next - at));
        at = next + separator.size();
    }
    return parts;
}

const std::string &LayHostFiles(const std::vector<std::string> &parts) {
    static FuzzProject project;
    project.Lay(parts);
    return project.path();
}

void WireFromParts(const std::vector<std::string> &parts, QZEEdtIOMFbusData *record) {
    // A wiring part wins even when empty, and then wires nothing. Otherwise index 3, the text of
    // Terminal.hfs, is used; with fewer than four parts the record stays as the caller filled it.
    if (parts.size() > kWiringPart)
        WireFromList(parts[kWiringPart], record);
    else if (parts.size() > 3)
        WireFromTerminalPart(parts[3], record);
}
