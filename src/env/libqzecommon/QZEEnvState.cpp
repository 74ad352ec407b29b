// The environment's state: engineering memory counters, the message buffer,
// the recorded error, the error log, and the journal that sees every report in
// the order of the calls. One lock guards all of it.
#include <stddef.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <mutex>
#include <string>
#include <vector>

#include "QZEEnvObserve.h"
#include "QZPlatform.h"
#include "libqzecommon.h"

namespace {
struct RecordedError {
    unsigned int moduleCode;
    std::string file;
    unsigned int line;
    unsigned int code;
    std::string text;
};

struct ErrorLogEntry {
    std::string moduleName;
    std::string file;
    unsigned int line;
    RecordedError error;  // what was recorded when the entry was written
};

struct Environment {
    std::mutex mutex;
    std::vector<std::string> journal;
    std::vector<std::string> messages;
    bool hasError = false;
    RecordedError error = {};
    std::vector<ErrorLogEntry> errorLog;
    unsigned long mallocCalls = 0;
    unsigned long liveBlocks = 0;
    unsigned long failCountdown = 0;  // 0: no fault pending
    unsigned long generation = 0;     // counts the resets
};

// Built on first use and never destroyed: other libraries may report from
// their own load and unload code.
Environment &Env() {
    static Environment *environment = new Environment;
    return *environment;
}

const char *Text(const char *text) { return text != nullptr ? text : ""; }

// Copies line into buffer (cut, zero-terminated); the full length, or 0 past
// the end.
size_t CopyLine(const std::vector<std::string> &lines, size_t i, char *buffer, size_t size) {
    if (i >= lines.size()) return 0;
    const std::string &line = lines[i];
    if (buffer != nullptr && size != 0) {
        size_t n = line.size() < size - 1 ? line.size() : size - 1;
        memcpy(buffer, line.data(), n);
        buffer[n] = '\0';
    }
    return line.size();
}

void CopyText(const std::string &text, char *buffer, size_t size) {
    if (buffer == nullptr || size == 0) return;
    size_t n = text.size() < size - 1 ? text.size() : size - 1;
    memcpy(buffer, text.data(), n);
    buffer[n] = '\0';
}

// Each block carries the reset generation it was allocated in, so that a block
// from before a reset does not count against the blocks allocated after it.
union BlockHeader {
    unsigned long generation;
    max_align_t alignment;
};

// QZE_FAIL_ALLOC=n arms the fault when the stand-in loads, so that a whole
// program can run with its n-th engineering allocation failing.
struct FaultFromEnvironment {
    FaultFromEnvironment() {
        const char *value = getenv("QZE_FAIL_ALLOC");
        if (value == nullptr || value[0] == '\0') return;
        char *end = nullptr;
        unsigned long n = strtoul(value, &end, 10);
        if (*end == '\0') QZEEnvFailAllocation(n);
    }
} g_faultFromEnvironment;
}  // namespace

extern "C" {

void *__QZEEngMalloc(unsigned int size, const char *, unsigned int) {
    Environment &env = Env();
    unsigned long generation;
    {
        std::lock_guard<std::mutex> lock(env.mutex);
        ++env.mallocCalls;
        if (env.failCountdown != 0 && --env.failCountdown == 0) return nullptr;
        generation = env.generation;
    }
    if ((size_t)size > SIZE_MAX - sizeof(BlockHeader)) return nullptr;
    BlockHeader *header = (BlockHeader *)malloc(sizeof(BlockHeader) + size);
    if (header == nullptr) return nullptr;
    header->generation = generation;
    std::lock_guard<std::mutex> lock(env.mutex);
    if (generation == env.generation) ++env.liveBlocks;
    return header + 1;
}

void __QZEEngFree(void *block, const char *, unsigned int) {
    if (block == nullptr) return;
    BlockHeader *header = (BlockHeader *)block - 1;
    Environment &env = Env();
    {
        std::lock_guard<std::mutex> lock(env.mutex);
        if (header->generation == env.generation && env.liveBlocks != 0) --env.liveBlocks;
    }
    free(header);
}

unsigned int QZEEngPutMsgBuf(const char *text) {
    Environment &env = Env();
    std::lock_guard<std::mutex> lock(env.mutex);
    env.messages.push_back(Text(text));
    env.journal.push_back(std::string("MSG ") + Text(text));
    return 0;
}

void QZEEnvRecordError(unsigned int moduleCode, const char *file, unsigned int line,
                       unsigned int code, const char *text) {
    char numbers[64];
    Environment &env = Env();
    std::lock_guard<std::mutex> lock(env.mutex);
    env.error = RecordedError{moduleCode, Text(file), line, code, Text(text)};
    env.hasError = true;
    std::string entry = "ERR ";
    snprintf(numbers, sizeof numbers, "%u ", moduleCode);
    entry += numbers;
    entry += Text(file);
    snprintf(numbers, sizeof numbers, " %u 0x%08X ", line, code);
    entry += numbers;
    entry += Text(text);
    env.journal.push_back(entry);
}

void QZEEnvPutErrorLog(const char *moduleName, const char *file, unsigned int line) {
    char number[32];
    Environment &env = Env();
    std::lock_guard<std::mutex> lock(env.mutex);
    env.errorLog.push_back(ErrorLogEntry{Text(moduleName), Text(file), line, env.error});
    snprintf(number, sizeof number, " %u", line);
    env.journal.push_back(std::string("LOG ") + Text(moduleName) + " " + Text(file) + number);
}

void QZEEnvReset(void) {
    Environment &env = Env();
    std::lock_guard<std::mutex> lock(env.mutex);
    env.journal.clear();
    env.messages.clear();
    env.hasError = false;
    env.error = RecordedError{};
    env.errorLog.clear();
    env.mallocCalls = 0;
    env.liveBlocks = 0;
    env.failCountdown = 0;
    ++env.generation;
    QZPlatformFailAllocation(0);  // the class library's fault too
}

size_t QZEEnvJournalCount(void) {
    Environment &env = Env();
    std::lock_guard<std::mutex> lock(env.mutex);
    return env.journal.size();
}

size_t QZEEnvJournalLine(size_t i, char *buffer, size_t size) {
    Environment &env = Env();
    std::lock_guard<std::mutex> lock(env.mutex);
    return CopyLine(env.journal, i, buffer, size);
}

size_t QZEEnvMsgBufCount(void) {
    Environment &env = Env();
    std::lock_guard<std::mutex> lock(env.mutex);
    return env.messages.size();
}

size_t QZEEnvMsgBufLine(size_t i, char *buffer, size_t size) {
    Environment &env = Env();
    std::lock_guard<std::mutex> lock(env.mutex);
    return CopyLine(env.messages, i, buffer, size);
}

int QZEEnvRecordedError(unsigned int *moduleCode, unsigned int *line, unsigned int *code,
                        char *file, size_t fileSize, char *text, size_t textSize) {
    Environment &env = Env();
    std::lock_guard<std::mutex> lock(env.mutex);
    if (!env.hasError) return 0;
    if (moduleCode != nullptr) *moduleCode = env.error.moduleCode;
    if (line != nullptr) *line = env.error.line;
    if (code != nullptr) *code = env.error.code;
    CopyText(env.error.file, file, fileSize);
    CopyText(env.error.text, text, textSize);
    return 1;
}

size_t QZEEnvErrorLogCount(void) {
    Environment &env = Env();
    std::lock_guard<std::mutex> lock(env.mutex);
    return env.errorLog.size();
}

unsigned long QZEEnvMallocCalls(void) {
    Environment &env = Env();
    std::lock_guard<std::mutex> lock(env.mutex);
    return env.mallocCalls;
}

unsigned long QZEEnvLiveBlocks(void) {
    Environment &env = Env();
    std::lock_guard<std::mutex> lock(env.mutex);
    return env.liveBlocks;
}

void QZEEnvFailAllocation(unsigned long n) {
    Environment &env = Env();
    std::lock_guard<std::mutex> lock(env.mutex);
    env.failCountdown = n;
}

}  // extern "C"
