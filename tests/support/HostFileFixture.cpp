// SPDX-License-Identifier: MIT
#include "HostFileFixture.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <stdexcept>

namespace fs = std::filesystem;

// Each '\n' gets a '\r' before it without a look at the character ahead, so the input should have
// bare '\n' ends: "a\n" becomes "a\r\n", but "a\r\n" would become "a\r\r\n".
std::string Crlf(const std::string &text) {
    std::string out;
    // Room for one added '\r' per 16 characters; text with shorter lines still works and only
    // costs a reallocation.
    out.reserve(text.size() + text.size() / 16);
    for (char c : text) {
        if (c == '\n') out += '\r';
        out += c;
    }
    return out;
}

#if defined(_WIN32)
// Windows has no mkdtemp: a random name, taken only when the folder is new.
// The path has '/' between names, which Windows reads as well, so that tests
// build paths the same way everywhere.
static std::string MakeTempFolder() {
    static std::random_device random;
    for (int attempt = 0; attempt < 100; ++attempt) {
        fs::path folder = fs::temp_directory_path() / ("qzefb-" + std::to_string(random()));
        std::error_code error;
        // With an error code, create_directory doesn't throw, and it returns false for a folder
        // that already exists. Both cases go on to the next random name.
        if (fs::create_directory(folder, error)) return folder.generic_string();
    }
    throw std::runtime_error("no temporary folder");
}
#else
static std::string MakeTempFolder() {
    std::string pattern = (fs::temp_directory_path() / "qzefb-XXXXXX").string();
    // mkdtemp overwrites the X's in place, so it needs the string's own writable buffer, and
    // pattern then holds the real folder name.
    if (mkdtemp(&pattern[0]) == nullptr) throw std::runtime_error("mkdtemp failed");
    return pattern;
}
#endif

ProjectFolder::ProjectFolder(bool withHfs) {
    path_ = MakeTempFolder();
    // Without this subfolder WriteRaw has nowhere to put a file and throws.
    if (withHfs) fs::create_directory(fs::path(path_) / "Hfs");
}

ProjectFolder::~ProjectFolder() {
    // The overload that takes an error code keeps a failed removal, such as a file still held open
    // on Windows, from throwing out of the destructor.
    std::error_code ignored;
    fs::remove_all(path_, ignored);
}

void ProjectFolder::WriteRaw(const std::string &name, const std::string &bytes) const {
    // Binary mode keeps the C library from changing line ends, which Write has already settled;
    // trunc lets a test replace a file written earlier.
    std::ofstream out(fs::path(path_) / "Hfs" / name, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), (std::streamsize)bytes.size());
    // A failed open leaves the stream in its failed state and write then does nothing, so this one
    // check covers both steps.
    if (!out) throw std::runtime_error("cannot write " + name);
}

void ProjectFolder::Write(const std::string &name, const std::string &text, bool crlf) const {
    WriteRaw(name, crlf ? Crlf(text) : text);
}

void ProjectFolder::Remove(const std::string &name) const {
    // remove_all takes a file or a folder with its contents, and a missing name is no error.
    fs::remove_all(fs::path(path_) / "Hfs" / name);
}

void ProjectFolder::MakeFolder(const std::string &name) const {
    // A file of that name has to go first, since a folder can't be created over it.
    Remove(name);
    fs::create_directory(fs::path(path_) / "Hfs" / name);
}

// One device FT-1 with a resource block and FIC100 (an AI), its parameters, a
// subscribed and a published host terminal, its VCRs and two views of FIC100.
void ProjectFolder::WriteMinimalSet() const {
    Write("Device.hfs",
          "[Device 1]\n"
          "PdTag=FT-1\n"
          "NodeAddress=0x14\n"
          "DeviceClass=BASIC\n");
    // The tag is in lower case here and in upper case in the other files, so the set links up only
    // for a reader that ignores case.
    Write("Blkinfo.hfs",
          "[Block 1]\n"
          "BlockTag=RS-1\n"
          "BlockType=RESOURCE\n"
          "BlockIndex=400\n"
          "PdTag=FT-1\n"
          "View1Index=500\nView2Index=501\nView3Index=502\nView4Index=503\n"
          "[Block 2]\n"
          "BlockTag=fic100\n"
          "BlockType=AI\n"
          "BlockIndex=1000\n"
          "PdTag=FT-1\n"
          "View1Index=2000\nView2Index=2001\nView3Index=2002\nView4Index=2003\n");
    Write("Blkparam.hfs",
          "[Parameter 1]\nBlockTag=FIC100\nParameterName=PV\nParameterIndex=7\n"
          "[Parameter 2]\nBlockTag=FIC100\nParameterName=OUT\nParameterIndex=8\n"
          "[Parameter 3]\nBlockTag=FIC100\nParameterName=SP\nParameterIndex=9\n"
          "[Parameter 4]\nBlockTag=FIC100\nParameterName=MODE_BLK\nParameterIndex=5\n");
    Write("Terminal.hfs",
          "[Terminal 1]\nBlockTag=FIC100\nParameterName=PV\nAccess=SUB\nVcrNumber=5\n"
          "PairTerminalNumber=0\nIndex=300\n"
          "[Terminal 2]\nBlockTag=FIC100\nParameterName=OUT\nAccess=PUB\nVcrNumber=6\n"
          "PairTerminalNumber=0\nIndex=301\n");
    // The section numbers are what VcrNumber in Terminal.hfs refers to: terminal 1 has
    // VcrNumber=5, and section 5 is FIC100.PV_SUB. Numbers 3 and 4 are left out, so the sections
    // have a gap.
    Write("Vcrusage.hfs",
          "[VCR Usage 1]\nPdTag=FT-1\nVcrUsage=FM\n"
          "[VCR Usage 2]\nPdTag=FT-1\nVcrUsage=ON_DEMAND\n"
          "[VCR Usage 5]\nPdTag=FT-1\nVcrUsage=FIC100.PV_SUB\n"
          "[VCR Usage 6]\nPdTag=FT-1\nVcrUsage=FIC100.OUT_PUB\n");
    Write("View.hfs",
          "[View 1]\nViewType=VIEW1\nBlockType=AI\n"
          "[View 1 Parameter 1]\nParameterName=MODE_BLK\nDataSize=4\n"
          "[View 1 Parameter 2]\nParameterName=SP\nDataSize=5\n"
          "[View 2]\nViewType=VIEW2\nBlockType=AI\n"
          "[View 2 Parameter 1]\nParameterName=SP\nDataSize=5\n");
}
