// SPDX-License-Identifier: MIT
// The stand-in's observation seam: the resolver log and the steering values.
#include "QZEEdaTrace.h"
#include "QZEEdaTraceRecord.h"

#include <mutex>
#include <string.h>
#include <vector>

namespace {

// Only the text is owned. The object, key and path pointers are stored as the resolver received
// them, so they serve for comparing identity and may dangle once the caller's data is gone.
struct ResolverCall {
    const void *object;
    std::string text;
    const char *key;
    const void *path;
};

// The lock guards every other member; each function below holds it for its whole body.
struct TraceState {
    std::mutex lock;
    std::vector<ResolverCall> calls;
    unsigned int resolverResult = 0;
    bool stnNoFails = false;
    unsigned long rdbFileDestructions = 0;
};

// Built on first use, so a call during another file's static initialization still finds a
// constructed state. The reference comes back unlocked.
TraceState &State() {
    static TraceState state;
    return state;
}

}  // namespace

// Resolvers log before they read the steering values, so failing calls are logged too.
void QZEEdaTraceResolverCall(const void *object, const std::string &text, const char *key,
                             const void *path) {
    TraceState &s = State();
    std::lock_guard<std::mutex> guard(s.lock);
    s.calls.push_back(ResolverCall{object, text, key, path});
}

unsigned int QZEEdaTraceResolverResult() {
    TraceState &s = State();
    std::lock_guard<std::mutex> guard(s.lock);
    return s.resolverResult;
}

bool QZEEdaTraceStnNoFails() {
    TraceState &s = State();
    std::lock_guard<std::mutex> guard(s.lock);
    return s.stnNoFails;
}

// Destroying a CQZEEdaRefFCS counts as well, through its base part.
void QZEEdaTraceRDBFileDestroyed() {
    TraceState &s = State();
    std::lock_guard<std::mutex> guard(s.lock);
    ++s.rdbFileDestructions;
}

extern "C" void QZEEdaTraceReset(void) {
    TraceState &s = State();
    std::lock_guard<std::mutex> guard(s.lock);
    s.calls.clear();
    s.resolverResult = 0;
    s.stnNoFails = false;
    s.rdbFileDestructions = 0;
}

extern "C" size_t QZEEdaResolverCallCount(void) {
    TraceState &s = State();
    std::lock_guard<std::mutex> guard(s.lock);
    return s.calls.size();
}

extern "C" size_t QZEEdaResolverCallText(size_t i, char *buffer, size_t size) {
    TraceState &s = State();
    std::lock_guard<std::mutex> guard(s.lock);
    if (i >= s.calls.size()) return 0;
    // This reference holds only under the lock, since a later push_back may move the entries.
    const std::string &text = s.calls[i].text;
    if (buffer != nullptr && size > 0) {
        // One byte is kept for the terminator: an 18-character text with size 9 copies 8
        // characters and still returns 18. The test for size > 0 keeps size - 1 from wrapping.
        size_t n = text.size() < size - 1 ? text.size() : size - 1;
        memcpy(buffer, text.data(), n);
        buffer[n] = '\0';
    }
    return text.size();
}

extern "C" const void *QZEEdaResolverCallPath(size_t i) {
    TraceState &s = State();
    std::lock_guard<std::mutex> guard(s.lock);
    // Null can also be a logged value; compare i with the call count to tell them apart.
    return i < s.calls.size() ? s.calls[i].path : nullptr;
}

extern "C" const void *QZEEdaResolverCallObject(size_t i) {
    TraceState &s = State();
    std::lock_guard<std::mutex> guard(s.lock);
    return i < s.calls.size() ? s.calls[i].object : nullptr;
}

extern "C" const char *QZEEdaResolverCallKey(size_t i) {
    TraceState &s = State();
    std::lock_guard<std::mutex> guard(s.lock);
    return i < s.calls.size() ? s.calls[i].key : nullptr;
}

extern "C" void QZEEdaSetResolverResult(unsigned int result) {
    TraceState &s = State();
    std::lock_guard<std::mutex> guard(s.lock);
    s.resolverResult = result;
}

// Independent of the resolver result, which GetStnNo does not read.
extern "C" void QZEEdaFailStnNo(int fail) {
    TraceState &s = State();
    std::lock_guard<std::mutex> guard(s.lock);
    s.stnNoFails = fail != 0;
}

extern "C" unsigned long QZEEdaRDBFileDestructions(void) {
    TraceState &s = State();
    std::lock_guard<std::mutex> guard(s.lock);
    return s.rdbFileDestructions;
}
