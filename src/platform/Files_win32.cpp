// SPDX-License-Identifier: MIT
// Files on Windows: the system gives paths their meaning itself (either
// separator, names matched case-blind). The file view reads the file as on
// POSIX systems (FileSnapshot.cpp); a mapping would also refuse other
// programs the truncation of the file while it is mapped. GetFileAttributesA
// is the system's own.
#include <errno.h>
#include <string.h>

#include <string>

#include "QZPlatform.h"
#include "QZPlatformFiles.h"

// The C library's number for a system error, so that callers describe a
// failure in the same words on every system (strerror).
static unsigned int ErrnoOf(DWORD error) {
    switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_PATHNAME:
        return ENOENT;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
        return EACCES;
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY:
    case ERROR_COMMITMENT_LIMIT:
        return ENOMEM;
    case ERROR_FILENAME_EXCED_RANGE:
        return ENAMETOOLONG;
    case ERROR_INVALID_PARAMETER:
    case ERROR_FILE_INVALID:
    case ERROR_INVALID_FUNCTION:
        return EINVAL;
    default:
        return EIO;
    }
}

// The name as the folder spells it; false when nothing matches. A name with a
// wildcard cannot exist, and must not be taken as a pattern.
static bool SpellingOnDisk(const std::string &path, std::string *name) {
    if (name->find_first_of("*?") != std::string::npos) return false;
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA(path.c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return false;
    FindClose(search);
    *name = found.cFileName;
    return true;
}

// The same native name as on POSIX systems: '/' between names (Windows takes
// it as well) and every existing name spelt as on disk, so that a path
// resolves to the same text everywhere. Once a name matches nothing, the rest
// is kept as written. Repeated separators count as one, except the two of a
// network path; a drive, a leading and a trailing separator are kept.
static std::string Resolve(const char *winPath) {
    std::string path(winPath);
    for (char &c : path)
        if (c == '\\') c = '/';
    std::string native;
    size_t at = 0;
    if (path.compare(0, 2, "//") == 0) {
        native = "//";
    } else if (path.size() >= 2 && path[1] == ':') {
        native = path.substr(0, 2);  // a drive
        at = 2;
        if (path.size() > 2 && path[2] == '/') native += '/';
    } else if (path[0] == '/') {
        native = "/";
    }
    bool existing = true;
    while (at < path.size()) {
        size_t end = path.find('/', at);
        if (end == std::string::npos) end = path.size();
        std::string name = path.substr(at, end - at);
        at = end + 1;
        if (name.empty()) continue;
        if (!native.empty() && native.back() != '/' && native.back() != ':') native += '/';
        std::string folder = native;
        if (existing && name != "." && name != ".." && !SpellingOnDisk(folder + name, &name))
            existing = false;
        native = folder + name;
    }
    if (path.size() > 1 && path.back() == '/' && native.back() != '/') native += '/';
    return native;
}

extern "C" unsigned int QZPlatformResolvePath(const char *winPath, char *native, size_t size) {
    if (winPath == nullptr || native == nullptr || size == 0) return EINVAL;
    std::string resolved = winPath[0] != '\0' ? Resolve(winPath) : std::string();
    if (resolved.size() >= size) return ENAMETOOLONG;
    memcpy(native, resolved.c_str(), resolved.size() + 1);
    return 0;
}

// Closes the handle when the scope ends: every failure path releases it.
namespace {
struct HandleGuard {
    HANDLE handle;
    ~HandleGuard() {
        if (handle != nullptr && handle != INVALID_HANDLE_VALUE) CloseHandle(handle);
    }
};

uint64_t Ticks(LARGE_INTEGER time) { return (uint64_t)time.QuadPart; }

// Opens that refuse writers, and the wait between them, while another
// program holds the file open for writing.
const int kShareAttempts = 5;
const DWORD kShareWaitMs = 1;
}  // namespace

// Files' times are FILETIME ticks of 100 ns.
const uint64_t kQzFileClockPerSecond = 10000000u;

uint64_t QzFileClock() {
    FILETIME now;
    GetSystemTimeAsFileTime(&now);
    return (uint64_t)now.dwHighDateTime << 32 | now.dwLowDateTime;
}

// Writers are kept out by the share mode where they can be; where a writer
// holds the file open, nothing here tells when its write ends.
void QzAwaitWriters(QzFileHandle) {}

unsigned int QzStampFile(QzFileHandle file, QzFileStamp *stamp) {
    FILE_BASIC_INFO times;
    LARGE_INTEGER size;
    if (!GetFileSizeEx((HANDLE)file, &size) ||
        !GetFileInformationByHandleEx((HANDLE)file, FileBasicInfo, &times, sizeof times))
        return ErrnoOf(GetLastError());
    stamp->size = (uint64_t)size.QuadPart;
    stamp->written = Ticks(times.LastWriteTime);
    stamp->changed = Ticks(times.ChangeTime);
    return 0;
}

unsigned int QzReadFileAt(QzFileHandle file, uint64_t offset, void *buffer, size_t size,
                          size_t *got) {
    const DWORD kMostPerRead = 1u << 30;  // ReadFile counts in 32 bits
    OVERLAPPED at = {};
    at.Offset = (DWORD)offset;
    at.OffsetHigh = (DWORD)(offset >> 32);
    DWORD read = 0;
    if (!ReadFile((HANDLE)file, buffer, size < kMostPerRead ? (DWORD)size : kMostPerRead, &read, &at)) {
        DWORD error = GetLastError();
        if (error != ERROR_HANDLE_EOF) return ErrnoOf(error);
        read = 0;
    }
    *got = read;
    return 0;
}

extern "C" unsigned int QZPlatformMapFile(const char *winPath, QZFileView *view) {
    if (winPath == nullptr || view == nullptr) return EINVAL;
    if (winPath[0] == '\0') return ENOENT;
    // A folder cannot be opened as a file; it is told apart by its attributes,
    // for the same error as elsewhere.
    DWORD attributes = GetFileAttributesA(winPath);
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
        return EISDIR;
    // While the file is copied no other program may open it for writing (its
    // open fails for that long), so the copy is one moment of it. A writer
    // that holds the file open keeps this open from succeeding: it is tried
    // again a few times, since a save holds the file only for a moment, and
    // then the file is opened beside the writer, which (as others) may go on
    // writing, truncating and deleting it while it is read.
    QzFileSharing sharing = kQzWritersRefused;
    HandleGuard file = {INVALID_HANDLE_VALUE};
    for (int attempt = 0; attempt < kShareAttempts; ++attempt) {
        if (attempt > 0) Sleep(kShareWaitMs);
        file.handle = CreateFileA(winPath, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_DELETE,
                                  nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file.handle != INVALID_HANDLE_VALUE || GetLastError() != ERROR_SHARING_VIOLATION)
            break;
    }
    if (file.handle == INVALID_HANDLE_VALUE && GetLastError() == ERROR_SHARING_VIOLATION) {
        sharing = kQzWritersAllowed;
        file.handle = CreateFileA(winPath, GENERIC_READ,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    }
    if (file.handle == INVALID_HANDLE_VALUE) return ErrnoOf(GetLastError());
    if (GetFileType(file.handle) != FILE_TYPE_DISK) return EINVAL;  // a pipe or a device
    return QzReadSnapshot((QzFileHandle)file.handle, sharing, view);
}

extern "C" void QZPlatformUnmapFile(QZFileView *view) {
    if (view == nullptr || view->address == nullptr) return;
    QzReleaseCopy(view);
}
