// SPDX-License-Identifier: MIT
#include "CheckPlaces.h"

#include <filesystem>
#include <system_error>

#include "CliInput.h"

namespace fs = std::filesystem;

// Backslashes become '/' and end separators go, except that a lone "/" stays. The rest works on
// the path's text, so links are not resolved. With working folder /work, "/work/plant/" is shown
// as "plant", and /work itself as ".".
std::string ShownPath(const std::string &folder) {
    std::string shown = folder;
    for (char &c : shown)
        if (c == '\\') c = '/';
    while (shown.size() > 1 && shown.back() == '/') shown.pop_back();
    std::error_code error;
    fs::path path(shown);
    if (!path.is_absolute() && !shown.empty()) {
        std::string normal = path.lexically_normal().generic_string();   // "./a/../b" is "b"
        while (normal.size() > 1 && normal.back() == '/') normal.pop_back();
        if (!normal.empty()) shown = normal;
    }
    if (path.is_absolute()) {
        fs::path cwd = fs::current_path(error);
        if (!error) {
            fs::path relative = path.lexically_normal().lexically_relative(cwd);
            std::string text = relative.generic_string();
            // An empty result means that no relative form exists, such as on another Windows
            // drive. One that starts with ".." lies outside the working folder. Both keep the
            // absolute path.
            if (!text.empty() && text.compare(0, 2, "..") != 0) shown = text;
        }
    }
    return shown;
}

const char *HostFileNameOf(int file) {
// The library's own list is expanded into one case per host file, so a file added there needs no
// edit here.
#define FBTRNS_HOST_FILE_CASE_(name, number, fileName) \
    case number: return fileName;
    switch (file) {
        QZEFB_HOST_FILES(FBTRNS_HOST_FILE_CASE_)
    default: return nullptr;
    }
#undef FBTRNS_HOST_FILE_CASE_
}

// The name as the folder holds it: name itself when it is there, else an
// entry equal to it but for letter case, else name.
static std::string Spelled(const std::string &folder, const std::string &name) {
    std::error_code error;
    fs::path dir(folder);
    // Where the file system itself ignores case this succeeds, and the asked spelling is kept
    // rather than the one on disk.
    if (fs::exists(dir / name, error)) return name;
    auto folded = [](std::string text) {
        for (char &c : text)
            if (c >= 'A' && c <= 'Z') c = (char)(c - 'A' + 'a');
        return text;
    };
    // A folder that cannot be opened or read on ends the loop, and the name comes back as asked.
    // Only A to Z are folded. If two entries differ just by case, the first one listed is taken.
    for (fs::directory_iterator it(dir, error), end; !error && it != end; it.increment(error)) {
        std::string entry = it->path().filename().string();
        if (folded(entry) == folded(name)) return entry;
    }
    return name;
}

CheckPlaces PlacesOfFolder(const std::string &folder, const std::vector<WiringRow> *rows) {
    CheckPlaces places;
    places.project = ShownPath(folder);
    // Only the pointer is kept, so the rows must outlive the places.
    places.rows = rows;
    // The Hfs spelling has to be settled first, since HfsFolderPath builds on it the folder in
    // which the host files are then looked up.
    places.hfs = Spelled(places.project, "Hfs");
    std::string hfs = HfsFolderPath(places);
    // Indexed directly by file number; entry 0 stays empty. Each number from 1 on must have a name
    // in the library's list, because Spelled cannot take a null.
    places.fileNames.resize(QZEFB_FILE_END_);
    for (int file = 1; file < QZEFB_FILE_END_; ++file)
        places.fileNames[file] = Spelled(hfs, HostFileNameOf(file));
    return places;
}

std::string HfsFolderPath(const CheckPlaces &places) {
    const std::string hfs = places.hfs.empty() ? "Hfs" : places.hfs;
    // The working folder itself gives "Hfs", not "./Hfs".
    return places.project == "." ? hfs : places.project + "/" + hfs;
}

std::string HostFilePath(const CheckPlaces &places, int file) {
    const char *name = HostFileNameOf(file);
    if (name == nullptr) return "";
    // Places filled without PlacesOfFolder may have no names, and then the standard one serves.
    if ((size_t)file < places.fileNames.size()) name = places.fileNames[file].c_str();
    return HfsFolderPath(places) + "/" + name;
}

SourcePlace HostPlace(const CheckPlaces &places, const QZEFbLocation &at, const char *text,
                      size_t length) {
    SourcePlace place;
    place.file = HostFilePath(places, at.file);
    place.line = at.line;
    place.column = at.column;
    if (text != nullptr && at.line != 0) {
        place.text.assign(text, length);
        while (!place.text.empty() && (place.text.back() == '\r' || place.text.back() == '\n'))
            place.text.pop_back();
        place.lineKnown = true;
        // A header's extent: the line up to its trailing blanks.
        size_t end = place.text.find_last_not_of(" \t");
        // The end column is one past the last visible character: "[ab]" with two blanks after it,
        // from column 1, ends at 5. A blank line, or a column past the visible text, gets no
        // extent.
        if (place.column != 0 && end != std::string::npos && end + 1 >= place.column)
            place.endColumn = (unsigned int)end + 2;
    }
    return place;
}

const WiringRow *RowOfTerminal(const CheckPlaces &places, unsigned int terminal) {
    if (places.rows == nullptr || terminal == 0) return nullptr;
    // If a terminal is wired twice, its first row is the one found.
    for (const WiringRow &row : *places.rows)
        if ((unsigned int)row.terminal == terminal) return &row;
    return nullptr;
}

// The column (from 1) where a field of a CSV line starts, past its blanks;
// quotes hide the commas they hold.
static unsigned int FieldColumn(const std::string &text, int field) {
    size_t pos = 0;
    bool quoted = false;
    for (int commas = 0; pos < text.size() && commas < field; ++pos) {
        if (text[pos] == '"') quoted = !quoted;
        if (text[pos] == ',' && !quoted) ++commas;
    }
    while (pos < text.size() && (text[pos] == ' ' || text[pos] == '\t')) ++pos;
    return (unsigned int)pos + 1;
}

// One past the field that starts at column: its next unquoted comma, blanks
// before it not counted.
static unsigned int FieldEnd(const std::string &text, unsigned int column) {
    size_t pos = column > 0 ? column - 1 : 0;
    bool quoted = false;
    for (; pos < text.size(); ++pos) {
        if (text[pos] == '"') quoted = !quoted;
        if (text[pos] == ',' && !quoted) break;
    }
    while (pos + 1 > column && (text[pos - 1] == ' ' || text[pos - 1] == '\t')) --pos;
    // 0 stands for no extent, which is what an empty or absent field gets.
    return pos + 1 > column ? (unsigned int)pos + 1 : 0;
}

SourcePlace WiringPlace(const WiringRow &row, WiringField field) {
    SourcePlace place;
    // A row without a file came from the command line; it has only its argument to show, with no
    // line or column.
    if (row.file.empty()) {
        place.file = "--terminal " + row.text;
        place.origin = PLACE_COMMAND_LINE;
        return place;
    }
    place.origin = IsStandardInput(row.file) ? PLACE_STANDARD_INPUT : PLACE_FILE;
    place.file = place.origin == PLACE_FILE ? ShownPath(row.file) : InputName(row.file);
    place.line = row.line;
    // The enumerator is used as the number of commas to skip, so WiringField must keep the order
    // of the CSV columns.
    place.column = FieldColumn(row.text, field);
    place.endColumn = FieldEnd(row.text, place.column);
    place.text = row.text;
    place.lineKnown = true;
    return place;
}
