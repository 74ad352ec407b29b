/*
 * Works out where a finding is to be shown: file, line, column and the line's text. Host file
 * places are built from the project folder and a file number, wiring places from the row that
 * RowOfTerminal finds or the caller already has. Paths are shown with '/' and, where possible,
 * relative to the current folder.
 */
#include "CheckPlaces.h"

#include <filesystem>
#include <system_error>

#include "CliInput.h"

namespace fs = std::filesystem;

std::string ShownPath(const std::string &folder) {
    std::string shown = folder;
    // Done before fs::path sees the text, since only Windows takes '\' as a separator.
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
            // With /work as current folder, /work/a shows as "a", while /other gives "../other"
            // and stays absolute.
            if (!text.empty() && text.compare(0, 2, "..") != 0) shown = text;
        }
    }
    return shown;
}

const char *HostFileNameOf(int file) {
#define FBTRNS_HOST_FILE_CASE_(name, number, fileName) \
    case number: return fileName;
    switch (file) {
        // The host file table expands to one case per file; a number outside it gives nullptr,
        // which HostFilePath turns into an empty path.
        QZEFB_HOST_FILES(FBTRNS_HOST_FILE_CASE_)
    default: return nullptr;
    }
#undef FBTRNS_HOST_FILE_CASE_
}

std::string HfsFolderPath(const CheckPlaces &places) {
    return places.project == "." ? "Hfs" : places.project + "/Hfs";
}

std::string HostFilePath(const CheckPlaces &places, int file) {
    const char *name = HostFileNameOf(file);
    if (name == nullptr) return "";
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
    }
    return place;
}

const WiringRow *RowOfTerminal(const CheckPlaces &places, unsigned int terminal) {
    // Terminal 0 stands for none and matches no row; otherwise the first row with the number wins.
    if (places.rows == nullptr || terminal == 0) return nullptr;
    for (const WiringRow &row : *places.rows)
        if ((unsigned int)row.terminal == terminal) return &row;
    return nullptr;
}

// The column (from 1) where a field of a CSV line starts, past its blanks;
// quotes hide the commas they hold.
static unsigned int FieldColumn(const std::string &text, int field) {
    size_t pos = 0;
    bool quoted = false;
    // Fields count from 0. In `1, "a,b", x` field 2 starts after the comma at index 8; the blank
    // is skipped and the result is 11. A line with too few fields gives the column just past its
    // end.
    for (int commas = 0; pos < text.size() && commas < field; ++pos) {
        if (text[pos] == '"') quoted = !quoted;
        if (text[pos] == ',' && !quoted) ++commas;
    }
    while (pos < text.size() && (text[pos] == ' ' || text[pos] == '\t')) ++pos;
    return (unsigned int)pos + 1;
}

SourcePlace WiringPlace(const WiringRow &row, WiringField field) {
    SourcePlace place;
    // A row without a file came from the command line, so the option itself is shown as the place.
    if (row.file.empty()) {
        place.file = "--terminal " + row.text;
        place.inFile = false;
        return place;
    }
    place.inFile = !IsStandardInput(row.file);
    place.file = place.inFile ? ShownPath(row.file) : InputName(row.file);
    place.line = row.line;
    // The enum value is used as the field's index, so WiringField has to follow the order of the
    // CSV columns.
    place.column = FieldColumn(row.text, field);
    place.text = row.text;
    place.lineKnown = true;
    return place;
}
