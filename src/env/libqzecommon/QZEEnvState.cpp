// The environment's state: engineering memory counters, the message buffer,
// the recorded error, the error log, and the journal that sees every report in
// the order of the calls.
//
// The counters are atomics, so that calls on many threads never queue for an
// allocation. The reports share one lock, held only to append a line formatted
// before it is taken. Each store keeps its first QZE_ENV_KEPT_LINES lines and
// counts the rest, so that no number of reports can exhaust the memory of the
// process that hosts the library.
#include <stddef.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <atomic>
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

// The first QZE_ENV_KEPT_LINES items of a store, and the count of the rest.
template <typename Item>
struct Bounded {
    std::vector<Item> kept;
    size_t dropped = 0;

    bool Full() const { return kept.size() >= QZE_ENV_KEPT_LINES; }
    void Add(Item &&item) {
        if (Full())
            ++dropped;
        else
            kept.push_back(std::move(item));
    }
    void Clear() {
        std::vector<Item>().swap(kept);  // the memory too, not only the items
        dropped = 0;
    }
};

// Live blocks and the reset generation in one word, so that a block counts
// against the generation it was allocated in without a lock.
const unsigned kGenerationShift = 32;
const uint64_t kLiveMask = ((uint64_t)1 << kGenerationShift) - 1;

struct Environment {
    std::atomic<unsigned long> mallocCalls{0};
    std::atomic<uint64_t> generationAndLive{0};
    std::atomic<unsigned long> failCountdown{0};  // 0: no fault pending

    std::mutex mutex;  // the reports and the sink
    Bounded<std::string> journal;
    Bounded<std::string> messages;
    bool hasError = false;
    RecordedError error = {};
    Bounded<ErrorLogEntry> errorLog;
    QZEEnvJournalSink sink = nullptr;
    void *sinkContext = nullptr;
};

// Built on first use and never destroyed: other libraries may report from
// their own load and unload code.
Environment &Env() {
    static Environment *environment = new Environment;
    return *environment;
}

const char *Text(const char *text) { return text != nullptr ? text : ""; }

void CopyText(const std::string &text, char *buffer, size_t size) {
    if (buffer == nullptr || size == 0) return;
    size_t n = text.size() < size - 1 ? text.size() : size - 1;
    memcpy(buffer, text.data(), n);
    buffer[n] = '\0';
}

// The journal's last line when it dropped lines: "CUT <number of lines not kept>".
std::string CutNote(size_t dropped) { return "CUT " + std::to_string(dropped); }

// Line i of lines, or of the journal's note behind them (note not empty),
// copied into buffer; the full length, or 0 past the end.
size_t CopyLine(const std::vector<std::string> &lines, const std::string &note, size_t i,
                char *buffer, size_t size) {
    const std::string *line = i < lines.size() ? &lines[i]
                              : i == lines.size() && !note.empty() ? &note
                                                                   : nullptr;
    if (line == nullptr) return 0;
    CopyText(*line, buffer, size);
    return line->size();
}

// Appends a journal line and hands it to the sink; the caller holds the lock.
void AddJournalLine(Environment &env, std::string &&line) {
    if (env.sink != nullptr) env.sink(env.sinkContext, line.c_str(), line.size());
    env.journal.Add(std::move(line));
}

// Each block carries the reset generation it was allocated in, so that a block
// from before a reset does not count against the blocks allocated after it.
union BlockHeader {
    uint64_t generation;
    max_align_t alignment;
};

// True when this allocation is the one the pending fault falls on; concurrent
// allocations each take one step of the countdown.
bool InjectedFailure(Environment &env) {
    unsigned long left = env.failCountdown.load(std::memory_order_relaxed);
    while (left != 0 && !env.failCountdown.compare_exchange_weak(left, left - 1)) {
    }
    return left == 1;
}

// Adds delta (+1 or -1) to the live blocks when generation is still current.
void CountLive(Environment &env, uint64_t generation, int delta) {
    uint64_t state = env.generationAndLive.load(std::memory_order_relaxed);
    while (state >> kGenerationShift == generation) {
        if (delta < 0 && (state & kLiveMask) == 0) return;
        if (env.generationAndLive.compare_exchange_weak(state, delta > 0 ? state + 1 : state - 1,
                                                        std::memory_order_relaxed))
            return;
    }
}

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
    env.mallocCalls.fetch_add(1, std::memory_order_relaxed);
    if (InjectedFailure(env)) return nullptr;
    uint64_t generation =
        env.generationAndLive.load(std::memory_order_relaxed) >> kGenerationShift;
    if ((size_t)size > SIZE_MAX - sizeof(BlockHeader)) return nullptr;
    BlockHeader *header = (BlockHeader *)malloc(sizeof(BlockHeader) + size);
    if (header == nullptr) return nullptr;
    header->generation = generation;
    CountLive(env, generation, +1);
    return header + 1;
}

void __QZEEngFree(void *block, const char *, unsigned int) {
    if (block == nullptr) return;
    BlockHeader *header = (BlockHeader *)block - 1;
    CountLive(Env(), header->generation, -1);
    free(header);
}

unsigned int QZEEngPutMsgBuf(const char *text) {
    std::string message = Text(text);
    std::string line = "MSG " + message;
    Environment &env = Env();
    std::lock_guard<std::mutex> lock(env.mutex);
    env.messages.Add(std::move(message));
    AddJournalLine(env, std::move(line));
    return 0;
}

void QZEEnvRecordError(unsigned int moduleCode, const char *file, unsigned int line,
                       unsigned int code, const char *text) {
    char numbers[64];
    std::string entry = "ERR ";
    snprintf(numbers, sizeof numbers, "%u ", moduleCode);
    entry += numbers;
    entry += Text(file);
    snprintf(numbers, sizeof numbers, " %u 0x%08X ", line, code);
    entry += numbers;
    entry += Text(text);
    RecordedError error{moduleCode, Text(file), line, code, Text(text)};
    Environment &env = Env();
    std::lock_guard<std::mutex> lock(env.mutex);
    env.error = std::move(error);
    env.hasError = true;
    AddJournalLine(env, std::move(entry));
}

void QZEEnvPutErrorLog(const char *moduleName, const char *file, unsigned int line) {
    char number[32];
    snprintf(number, sizeof number, " %u", line);
    std::string entry = std::string("LOG ") + Text(moduleName) + " " + Text(file) + number;
    Environment &env = Env();
    std::lock_guard<std::mutex> lock(env.mutex);
    if (env.errorLog.Full())
        ++env.errorLog.dropped;  // without copying what would not be kept
    else
        env.errorLog.Add(ErrorLogEntry{Text(moduleName), Text(file), line, env.error});
    AddJournalLine(env, std::move(entry));
}

void QZEEnvReset(void) {
    Environment &env = Env();
    std::lock_guard<std::mutex> lock(env.mutex);
    env.journal.Clear();
    env.messages.Clear();
    env.hasError = false;
    env.error = RecordedError{};
    env.errorLog.Clear();
    env.mallocCalls = 0;
    env.failCountdown = 0;
    uint64_t generation = env.generationAndLive.load() >> kGenerationShift;
    env.generationAndLive = (generation + 1) << kGenerationShift;  // no live blocks
    QZPlatformFailAllocation(0);  // the class library's fault too
}

void QZEEnvSetJournalSink(QZEEnvJournalSink sink, void *context) {
    Environment &env = Env();
    std::lock_guard<std::mutex> lock(env.mutex);
    env.sink = sink;
    env.sinkContext = context;
}

size_t QZEEnvJournalCount(void) {
    Environment &env = Env();
    std::lock_guard<std::mutex> lock(env.mutex);
    return env.journal.kept.size() + (env.journal.dropped != 0 ? 1 : 0);
}

size_t QZEEnvJournalLine(size_t i, char *buffer, size_t size) {
    Environment &env = Env();
    std::lock_guard<std::mutex> lock(env.mutex);
    std::string note = env.journal.dropped != 0 ? CutNote(env.journal.dropped) : std::string();
    return CopyLine(env.journal.kept, note, i, buffer, size);
}

size_t QZEEnvJournalDropped(void) {
    Environment &env = Env();
    std::lock_guard<std::mutex> lock(env.mutex);
    return env.journal.dropped;
}

size_t QZEEnvMsgBufCount(void) {
    Environment &env = Env();
    std::lock_guard<std::mutex> lock(env.mutex);
    return env.messages.kept.size();
}

size_t QZEEnvMsgBufLine(size_t i, char *buffer, size_t size) {
    Environment &env = Env();
    std::lock_guard<std::mutex> lock(env.mutex);
    return CopyLine(env.messages.kept, std::string(), i, buffer, size);
}

size_t QZEEnvMsgBufDropped(void) {
    Environment &env = Env();
    std::lock_guard<std::mutex> lock(env.mutex);
    return env.messages.dropped;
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
    return env.errorLog.kept.size();
}

size_t QZEEnvErrorLogDropped(void) {
    Environment &env = Env();
    std::lock_guard<std::mutex> lock(env.mutex);
    return env.errorLog.dropped;
}

unsigned long QZEEnvMallocCalls(void) { return Env().mallocCalls.load(); }

unsigned long QZEEnvLiveBlocks(void) {
    return (unsigned long)(Env().generationAndLive.load() & kLiveMask);
}

void QZEEnvFailAllocation(unsigned long n) { Env().failCountdown = n; }

}  // extern "C"
