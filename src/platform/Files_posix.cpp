// SPDX-License-Identifier: MIT
// Files with Windows path meaning on POSIX systems: '\' and '/' both separate
// folders, and a name that does not exist as written is matched case-blind in
// its folder, as project folders copied from Windows need.
#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <string.h>
#include <strings.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <string>

#include "QZPlatform.h"
#include "QZPlatformFiles.h"

static bool Exists(const std::string &path) {
    struct stat info;
    return lstat(path.c_str(), &info) == 0;
}

// The entry of folder whose name equals name case-blind; of several, the
// smallest byte-wise, so that the choice does not depend on the folder's order.
static bool FindCaseBlind(const std::string &folder, const std::string &name, std::string *found) {
    DIR *dir = opendir(folder.empty() ? "." : folder.c_str());
    if (dir == nullptr) return false;
    bool any = false;
    while (struct dirent *entry = readdir(dir)) {
        if (strcasecmp(entry->d_name, name.c_str()) != 0) continue;
        if (!any || strcmp(entry->d_name, found->c_str()) < 0) *found = entry->d_name;
        any = true;
    }
    closedir(dir);
    return any;
}

// The path with repeated separators as one; a leading and a trailing
// separator are kept.
static std::string Normalized(const std::string &path) {
    std::string native = path[0] == '/' ? "/" : "";
    size_t at = 0;
    while (at < path.size()) {
        size_t end = path.find('/', at);
        if (end == std::string::npos) end = path.size();
        if (end > at) {
            if (!native.empty() && native.back() != '/') native += '/';
            native.append(path, at, end - at);
        }
        at = end + 1;
    }
    if (path.size() > 1 && path.back() == '/' && native.back() != '/') native += '/';
    return native;
}

// The path with '/' for '\\'.
static std::string Slashed(const char *winPath) {
    std::string path(winPath);
    for (char &c : path)
        if (c == '\\') c = '/';
    return path;
}

// The path as written, repeated separators as one.
static std::string Written(const char *winPath) { return Normalized(Slashed(winPath)); }

// A failure that Resolve may mend: some name of the path is not as written.
static bool NotAsWritten(int error) { return error == ENOENT || error == ENOTDIR; }

// Builds the native path name by name. Once a name matches nothing, the rest
// is kept as written: nothing below it can exist. Repeated separators count as
// one; a leading and a trailing separator are kept.
static std::string Resolve(const char *winPath) {
    const std::string path = Slashed(winPath);
    // A path that exists as written exists name by name: one look then does.
    std::string written = Normalized(path);
    if (Exists(written)) return written;
    std::string native = path[0] == '/' ? "/" : "";
    bool existing = true;
    size_t at = 0;
    while (at < path.size()) {
        size_t end = path.find('/', at);
        if (end == std::string::npos) end = path.size();
        std::string name = path.substr(at, end - at);
        at = end + 1;
        if (name.empty()) continue;
        if (!native.empty() && native.back() != '/') native += '/';
        std::string folder = native;
        native += name;
        if (!existing || name == "." || name == "..") continue;
        if (Exists(native)) continue;
        std::string match;
        if (FindCaseBlind(folder, name, &match)) {
            native.replace(folder.size(), name.size(), match);
        } else {
            existing = false;
        }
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

extern "C" DWORD GetFileAttributesA(const char *path) {
    if (path == nullptr || path[0] == '\0') return INVALID_FILE_ATTRIBUTES;
    // The path as written is tried first: mostly it is there, and the
    // name-by-name search is left for a path copied from Windows.
    struct stat info;
    if (stat(Written(path).c_str(), &info) != 0 &&
        (!NotAsWritten(errno) || stat(Resolve(path).c_str(), &info) != 0))
        return INVALID_FILE_ATTRIBUTES;
    if (S_ISDIR(info.st_mode)) return FILE_ATTRIBUTE_DIRECTORY;
    return (info.st_mode & S_IWUSR) != 0 ? FILE_ATTRIBUTE_NORMAL : FILE_ATTRIBUTE_READONLY;
}

// Files' times are of the real-time clock, taken in nanoseconds.
const uint64_t kQzFileClockPerSecond = 1000000000u;

static uint64_t Nanoseconds(const struct timespec &time) {
    return (uint64_t)time.tv_sec * kQzFileClockPerSecond + (uint64_t)time.tv_nsec;
}

uint64_t QzFileClock() {
    struct timespec now;
    return clock_gettime(CLOCK_REALTIME, &now) == 0 ? Nanoseconds(now) : 0;
}

unsigned int QzStampFile(QzFileHandle file, QzFileStamp *stamp) {
    struct stat info;
    if (fstat((int)file, &info) != 0) return (unsigned int)errno;
    stamp->size = (uint64_t)info.st_size;
    stamp->written = Nanoseconds(info.st_mtim);
    stamp->changed = Nanoseconds(info.st_ctim);
    return 0;
}

// Local file systems (ext4, XFS, Btrfs, tmpfs) hold a file's lock for the
// whole of each write, and their search for a hole takes it too, so the
// search waits for a write under way. Elsewhere it returns at once.
void QzAwaitWriters(QzFileHandle file) { (void)lseek((int)file, 0, SEEK_HOLE); }

unsigned int QzReadFileAt(QzFileHandle file, uint64_t offset, void *buffer, size_t size,
                          size_t *got) {
    for (;;) {
        ssize_t n = pread((int)file, buffer, size, (off_t)offset);
        if (n >= 0) {
            *got = (size_t)n;
            return 0;
        }
        if (errno != EINTR) return (unsigned int)errno;
    }
}

extern "C" unsigned int QZPlatformMapFile(const char *winPath, QZFileView *view) {
    if (winPath == nullptr || view == nullptr) return EINVAL;
    if (winPath[0] == '\0') return ENOENT;
    // Non-blocking, so that a named pipe in place of a file cannot hang the open.
    // As written first, as GetFileAttributesA does.
    const int flags = O_RDONLY | O_CLOEXEC | O_NONBLOCK;
    int fd = open(Written(winPath).c_str(), flags);
    if (fd < 0 && NotAsWritten(errno)) fd = open(Resolve(winPath).c_str(), flags);
    if (fd < 0) return (unsigned int)errno;
    struct stat info;
    unsigned int error = 0;
    if (fstat(fd, &info) != 0) {
        error = (unsigned int)errno;
    } else if (S_ISDIR(info.st_mode)) {
        error = EISDIR;
    } else if (!S_ISREG(info.st_mode)) {
        error = EINVAL;
    } else {
        // Nothing keeps other programs from writing the file meanwhile.
        error = QzReadSnapshot(fd, kQzWritersAllowed, view);
    }
    close(fd);
    return error;
}

extern "C" void QZPlatformUnmapFile(QZFileView *view) {
    if (view == nullptr || view->address == nullptr) return;
    QzReleaseCopy(view);
}
