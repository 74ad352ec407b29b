// SPDX-License-Identifier: MIT
// The two peers of the whole-process table (ProcessTable.cpp), each a process
// of its own as small as the bare call's (hfs_call):
//   hfs_process floor FOLDER  maps the six host files and finds every line
//                             start and its first non-blank byte: the least
//                             that a process reading this syntax does;
//   hfs_process inih FOLDER   inih parses the six files with a handler that
//                             does nothing.
// FOLDER is what hfsgen wrote (it holds Hfs/).
#include <fcntl.h>
#include <ini.h>
#include <stdio.h>
#include <string.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "FloorPass.h"
#include "HfsGen.h"

namespace {

// Keeps the floor's pass from being optimised away.
volatile unsigned long g_sink;

unsigned long FloorOfFile(const std::string &path, bool *ok) {
    int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat info;
    if (fd < 0 || fstat(fd, &info) != 0) {
        if (fd >= 0) close(fd);
        *ok = false;
        return 0;
    }
    unsigned long firsts = 0;
    if (info.st_size > 0) {
        void *bytes = mmap(nullptr, (size_t)info.st_size, PROT_READ, MAP_PRIVATE, fd, 0);
        if (bytes == MAP_FAILED) {
            *ok = false;
        } else {
            const char *p = (const char *)bytes;
            firsts = FloorPass(p, p + info.st_size);
            munmap(bytes, (size_t)info.st_size);
        }
    }
    close(fd);
    return firsts;
}

int IgnoreEntry(void *, const char *, const char *, const char *) { return 1; }

}  // namespace

int main(int argc, char **argv) {
    const bool floor = argc == 3 && strcmp(argv[1], "floor") == 0;
    if (argc != 3 || (!floor && strcmp(argv[1], "inih") != 0)) {
        fprintf(stderr, "usage: hfs_process floor|inih FOLDER\n");
        return 2;
    }
    bool ok = true;
    unsigned long firsts = 0;
    for (int i = 0; i < HFSGEN_FILE_COUNT; ++i) {
        const std::string path = std::string(argv[2]) + "/Hfs/" + HfsGenFileName(i);
        if (floor) {
            firsts += FloorOfFile(path, &ok);
        } else {
            ok &= ini_parse(path.c_str(), IgnoreEntry, nullptr) >= 0;
        }
    }
    g_sink = firsts;
    if (!ok) fprintf(stderr, "hfs_process: cannot read a file of %s\n", argv[2]);
    return ok ? 0 : 1;
}
