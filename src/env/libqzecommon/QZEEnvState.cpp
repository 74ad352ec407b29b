// SPDX-License-Identifier: MIT
// The environment's state: engineering memory counters, the message buffer,
// the recorded error, the error log, and the journal that sees every report in
// the order of the calls.
//
// Threads that allocate or report at once do not wait for each other: the
// counters are atomics, each thread counting in a stripe of its own, and a
// line of a store takes the store's next number atomically and is written
// into a slot of its own, the numbers giving the order. Each store keeps its first QZE_ENV_KEPT_LINES lines and counts the
// rest, so that no number of reports can exhaust the memory of the process
// that hosts the library. Only a reset, the recorded error (a lock per stripe)
// and a journal sink take a lock: the reports share the reset's, which only a
// reset waits for, and which each thread marks in a stripe of its own
// (QZStripedLock.h).
#include <stddef.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <shared_mutex>  // std::shared_lock
#include <string>
#include <thread>

#include "EngBlocks.h"
#include "QZEEnvObserve.h"
#include "QZPlatform.h"
#include "QZStripedLock.h"
#include "QZThreadStripe.h"
#include "libqzecommon.h"

namespace {
// The lock that every report holds shared and a reset alone.
using ResetLock = QzStripedLock<struct ReportsTag>;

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
    std::shared_ptr<const RecordedError> error;  // what was recorded when it was written
};

// The first QZE_ENV_KEPT_LINES items of a store, in the order of their
// numbers, and the count of the rest. The slots come in chunks as the items
// do, so that a store that is never used costs nothing. Once the store is
// full, an item is counted in a stripe of its thread (QZThreadStripe.h), so that
// reports on many threads do not all write the next number. Add and Item run
// under the reset lock held shared, Clear under it held alone.
template <typename Item>
class BoundedStore {
public:
    ~BoundedStore() { Clear(); }

    void Add(Item &&item) {
        if (Full()) {
            dropped_[QzThreadStripe()].count.fetch_add(1, std::memory_order_relaxed);
            return;
        }
        size_t number = next_.fetch_add(1);
        if (number >= QZE_ENV_KEPT_LINES) return;  // counted by its number alone
        Slot &slot = SlotAt(number);
        slot.item = std::move(item);
        slot.written.store(true, std::memory_order_release);
    }
    bool Full() const { return next_.load(std::memory_order_relaxed) >= QZE_ENV_KEPT_LINES; }
    size_t Kept() const {
        size_t taken = next_.load();
        return taken < QZE_ENV_KEPT_LINES ? taken : QZE_ENV_KEPT_LINES;
    }
    size_t Dropped() const {
        size_t dropped = next_.load() - Kept();
        for (const DropStripe &stripe : dropped_) dropped += stripe.count.load();
        return dropped;
    }
    // Item i of the kept ones. The thread that took its number is writing it
    // (and maybe its chunk) at this moment, so a reader waits for the moment.
    const Item &At(size_t i) const {
        const Slot *slots = nullptr;
        while ((slots = chunks_[i / kChunkSlots].load(std::memory_order_acquire)) == nullptr)
            std::this_thread::yield();
        const Slot &slot = slots[i % kChunkSlots];
        while (!slot.written.load(std::memory_order_acquire)) std::this_thread::yield();
        return slot.item;
    }
    void Clear() {
        for (std::atomic<Slot *> &chunk : chunks_) delete[] chunk.exchange(nullptr);
        next_ = 0;
        for (DropStripe &stripe : dropped_) stripe.count = 0;
    }

private:
    static const size_t kChunkSlots = 1024;
    static const size_t kChunks = (QZE_ENV_KEPT_LINES + kChunkSlots - 1) / kChunkSlots;
    struct Slot {
        Item item;
        std::atomic<bool> written{false};
    };
    struct alignas(kQzCacheLine) DropStripe {
        std::atomic<size_t> count{0};
    };

    Slot &SlotAt(size_t number) {
        std::atomic<Slot *> &chunk = chunks_[number / kChunkSlots];
        Slot *slots = chunk.load(std::memory_order_acquire);
        if (slots == nullptr) {
            Slot *fresh = new Slot[kChunkSlots];
            if (chunk.compare_exchange_strong(slots, fresh, std::memory_order_acq_rel))
                slots = fresh;
            else
                delete[] fresh;  // another thread's chunk came first
        }
        return slots[number % kChunkSlots];
    }

    std::atomic<size_t> next_{0};
    std::atomic<Slot *> chunks_[kChunks] = {};
    DropStripe dropped_[kQzStripes];
};

// A lock for a few instructions (a pointer swapped or copied): a thread that
// finds it taken gives way instead of sleeping in the kernel, which would cost
// many times what the lock guards.
class ShortLock {
public:
    void lock() {
        while (taken_.test_and_set(std::memory_order_acquire)) std::this_thread::yield();
    }
    void unlock() { taken_.clear(std::memory_order_release); }

private:
    std::atomic_flag taken_ = ATOMIC_FLAG_INIT;
};

// Live blocks and the reset generation in one word, so that a block counts
// against the generation it was allocated in without a lock.
const unsigned kGenerationShift = 32;
const uint64_t kLiveMask = ((uint64_t)1 << kGenerationShift) - 1;

// The allocation counters are kept in stripes, each on a cache line of its
// own, and each thread counts in one of them: calls on many threads had all
// written one line at every allocation and release, and queued for it. A
// counter is the sum of its stripes. A stripe's live blocks are counted for
// the generation it holds, modulo 2^32 (a block may be released on another
// thread's stripe than it was counted on); a stripe of an older generation
// counts none.
struct alignas(kQzCacheLine) Stripe {
    std::atomic<uint64_t> generationAndLive{0};
    std::atomic<unsigned long> mallocCalls{0};
};

// The recorded error is kept per stripe: a thread records into its stripe's,
// and the environment's recorded error is the one recorded last, by the time
// of recording. Every error used to replace one shared record under one lock,
// the record before freed by the thread that replaced it, mostly another
// thread's. A record that no log entry holds is written over in place; one
// that a log entry holds stays as it was, and the next error takes a new one.
// Only the stripe's lock copies or reads a record.
struct alignas(kQzCacheLine) ErrorStripe {
    ShortLock lock;
    uint64_t recorded = 0;  // when, in nanoseconds of the steady clock; 0: none since the last reset
    std::shared_ptr<RecordedError> error;
};

uint64_t SteadyNanoseconds() {
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    const uint64_t nanoseconds = (uint64_t)std::chrono::duration_cast<std::chrono::nanoseconds>(now).count();
    return nanoseconds != 0 ? nanoseconds : 1;
}

struct Environment {
    std::atomic<uint64_t> generation{0};
    std::atomic<unsigned long> failCountdown{0};  // 0: no fault pending
    Stripe stripes[kQzStripes];

    ResetLock resetLock;  // shared by the reports, alone by a reset
    BoundedStore<std::string> journal;
    BoundedStore<std::string> messages;
    BoundedStore<ErrorLogEntry> errorLog;

    ErrorStripe errors[kQzStripes];

    // Lines for a sink are numbered and handed over under its lock, so that
    // the sink sees them in journal order.
    std::mutex sinkLock;
    std::atomic<QZEEnvJournalSink> sink{nullptr};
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

// Item i of a store of lines, or the journal's note behind them (note not
// empty), copied into buffer; the full length, or 0 past the end.
size_t CopyLine(const BoundedStore<std::string> &lines, const std::string &note, size_t i,
                char *buffer, size_t size) {
    const size_t kept = lines.Kept();
    const std::string *line = i < kept                        ? &lines.At(i)
                              : i == kept && !note.empty() ? &note
                                                           : nullptr;
    if (line == nullptr) return 0;
    CopyText(*line, buffer, size);
    return line->size();
}

// Appends a journal line, through the sink when there is one; the caller holds
// the reset lock shared.
void AddJournalLine(Environment &env, std::string &&line) {
    if (env.sink.load(std::memory_order_acquire) == nullptr) {
        env.journal.Add(std::move(line));
        return;
    }
    std::lock_guard<std::mutex> lock(env.sinkLock);
    QZEEnvJournalSink sink = env.sink.load();
    if (sink != nullptr) sink(env.sinkContext, line.c_str(), line.size());
    env.journal.Add(std::move(line));
}

// Each block carries the reset generation it was allocated in, so that a block
// from before a reset does not count against the blocks allocated after it.
// The slab it was cut from goes with it (EngBlocks.h).
union BlockHeader {
    struct {
        uint64_t generation;
        void *slab;
    } of;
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

// The stripe this thread counts in.
Stripe &ThreadStripe(Environment &env) { return env.stripes[QzThreadStripe()]; }

// Adds delta (+1 or -1) to the live blocks when generation is still current.
void CountLive(Environment &env, uint64_t generation, int delta) {
    if (env.generation.load(std::memory_order_relaxed) != generation) return;
    std::atomic<uint64_t> &word = ThreadStripe(env).generationAndLive;
    uint64_t state = word.load(std::memory_order_relaxed);
    for (;;) {
        const uint64_t of = state >> kGenerationShift;
        if (of > generation) return;  // a reset came meanwhile: the block no longer counts
        const uint64_t live = of == generation ? state & kLiveMask : 0;
        const uint64_t next = generation << kGenerationShift | ((live + (uint64_t)delta) & kLiveMask);
        if (word.compare_exchange_weak(state, next, std::memory_order_relaxed)) return;
    }
}

}  // namespace

// Only a program that asks reads the variable: a process that merely loads the
// stand-ins must never have its allocations failed behind its back.
unsigned long QZEEnvFailAllocationFromEnvironment(void) {
    const char *value = getenv("QZE_FAIL_ALLOC");
    if (value == nullptr || value[0] < '0' || value[0] > '9') return 0;
    char *end = nullptr;
    unsigned long n = strtoul(value, &end, 10);
    if (*end != '\0') return 0;
    QZEEnvFailAllocation(n);
    return n;
}

extern "C" {

void *__QZEEngMalloc(unsigned int size, const char *, unsigned int) {
    Environment &env = Env();
    ThreadStripe(env).mallocCalls.fetch_add(1, std::memory_order_relaxed);
    if (InjectedFailure(env)) return nullptr;
    uint64_t generation = env.generation.load(std::memory_order_relaxed);
    if ((size_t)size > SIZE_MAX - sizeof(BlockHeader)) return nullptr;
    void *slab = nullptr;
    BlockHeader *header = (BlockHeader *)QzeEngBlockAllocate(sizeof(BlockHeader) + size, &slab);
    if (header == nullptr) return nullptr;
    header->of.generation = generation;
    header->of.slab = slab;
    CountLive(env, generation, +1);
    return header + 1;
}

void __QZEEngFree(void *block, const char *, unsigned int) {
    if (block == nullptr) return;
    BlockHeader *header = (BlockHeader *)block - 1;
    CountLive(Env(), header->of.generation, -1);
    QzeEngBlockRelease(header, header->of.slab);
}

unsigned int QZEEngPutMsgBuf(const char *text) {
    std::string message = Text(text);
    std::string line = "MSG " + message;
    Environment &env = Env();
    std::shared_lock<ResetLock> reports(env.resetLock);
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
    Environment &env = Env();
    std::shared_lock<ResetLock> reports(env.resetLock);
    {
        ErrorStripe &mine = env.errors[QzThreadStripe()];
        std::lock_guard<ShortLock> lock(mine.lock);
        if (mine.error == nullptr || mine.error.use_count() != 1)
            mine.error = std::make_shared<RecordedError>();
        RecordedError &error = *mine.error;
        error.moduleCode = moduleCode;
        error.file.assign(Text(file));
        error.line = line;
        error.code = code;
        error.text.assign(Text(text));
        mine.recorded = SteadyNanoseconds();
    }
    AddJournalLine(env, std::move(entry));
}

void QZEEnvPutErrorLog(const char *moduleName, const char *file, unsigned int line) {
    char number[32];
    snprintf(number, sizeof number, " %u", line);
    std::string entry = std::string("LOG ") + Text(moduleName) + " " + Text(file) + number;
    Environment &env = Env();
    std::shared_lock<ResetLock> reports(env.resetLock);
    ErrorLogEntry logEntry{};
    if (!env.errorLog.Full()) {  // what would not be kept is not copied
        logEntry = ErrorLogEntry{Text(moduleName), Text(file), line, nullptr};
        // The error this thread recorded: the one its report logs.
        ErrorStripe &mine = env.errors[QzThreadStripe()];
        std::lock_guard<ShortLock> lock(mine.lock);
        logEntry.error = mine.error;
    }
    env.errorLog.Add(std::move(logEntry));
    AddJournalLine(env, std::move(entry));
}

void QZEEnvReset(void) {
    Environment &env = Env();
    std::unique_lock<ResetLock> alone(env.resetLock);
    env.journal.Clear();
    env.messages.Clear();
    env.errorLog.Clear();
    for (ErrorStripe &stripe : env.errors) {
        std::lock_guard<ShortLock> lock(stripe.lock);
        stripe.error.reset();
        stripe.recorded = 0;
    }
    for (Stripe &stripe : env.stripes) stripe.mallocCalls = 0;
    env.failCountdown = 0;
    env.generation.fetch_add(1);  // no live blocks: every stripe's generation is older
    QZPlatformFailAllocation(0);  // the class library's fault too
}

void QZEEnvSetJournalSink(QZEEnvJournalSink sink, void *context) {
    Environment &env = Env();
    std::lock_guard<std::mutex> lock(env.sinkLock);
    env.sinkContext = context;
    env.sink.store(sink, std::memory_order_release);
}

size_t QZEEnvJournalCount(void) {
    Environment &env = Env();
    std::shared_lock<ResetLock> reports(env.resetLock);
    return env.journal.Kept() + (env.journal.Dropped() != 0 ? 1 : 0);
}

size_t QZEEnvJournalLine(size_t i, char *buffer, size_t size) {
    Environment &env = Env();
    std::shared_lock<ResetLock> reports(env.resetLock);
    size_t dropped = env.journal.Dropped();
    return CopyLine(env.journal, dropped != 0 ? CutNote(dropped) : std::string(), i, buffer, size);
}

size_t QZEEnvJournalDropped(void) {
    Environment &env = Env();
    std::shared_lock<ResetLock> reports(env.resetLock);
    return env.journal.Dropped();
}

size_t QZEEnvMsgBufCount(void) {
    Environment &env = Env();
    std::shared_lock<ResetLock> reports(env.resetLock);
    return env.messages.Kept();
}

size_t QZEEnvMsgBufLine(size_t i, char *buffer, size_t size) {
    Environment &env = Env();
    std::shared_lock<ResetLock> reports(env.resetLock);
    return CopyLine(env.messages, std::string(), i, buffer, size);
}

size_t QZEEnvMsgBufDropped(void) {
    Environment &env = Env();
    std::shared_lock<ResetLock> reports(env.resetLock);
    return env.messages.Dropped();
}

int QZEEnvRecordedError(unsigned int *moduleCode, unsigned int *line, unsigned int *code,
                        char *file, size_t fileSize, char *text, size_t textSize) {
    Environment &env = Env();
    RecordedError last{};
    uint64_t lastRecorded = 0;
    for (ErrorStripe &stripe : env.errors) {
        std::lock_guard<ShortLock> lock(stripe.lock);
        if (stripe.error == nullptr || stripe.recorded <= lastRecorded) continue;
        last = *stripe.error;  // copied under the lock: the record may be written over in place
        lastRecorded = stripe.recorded;
    }
    if (lastRecorded == 0) return 0;
    if (moduleCode != nullptr) *moduleCode = last.moduleCode;
    if (line != nullptr) *line = last.line;
    if (code != nullptr) *code = last.code;
    CopyText(last.file, file, fileSize);
    CopyText(last.text, text, textSize);
    return 1;
}

size_t QZEEnvErrorLogCount(void) {
    Environment &env = Env();
    std::shared_lock<ResetLock> reports(env.resetLock);
    return env.errorLog.Kept();
}

size_t QZEEnvErrorLogDropped(void) {
    Environment &env = Env();
    std::shared_lock<ResetLock> reports(env.resetLock);
    return env.errorLog.Dropped();
}

unsigned long QZEEnvMallocCalls(void) {
    unsigned long calls = 0;
    for (const Stripe &stripe : Env().stripes) calls += stripe.mallocCalls.load();
    return calls;
}

unsigned long QZEEnvLiveBlocks(void) {
    Environment &env = Env();
    const uint64_t generation = env.generation.load();
    uint64_t live = 0;
    for (const Stripe &stripe : env.stripes) {
        const uint64_t state = stripe.generationAndLive.load();
        if (state >> kGenerationShift == generation) live += state & kLiveMask;
    }
    return (unsigned long)(live & kLiveMask);
}

void QZEEnvFailAllocation(unsigned long n) { Env().failCountdown = n; }

}  // extern "C"
