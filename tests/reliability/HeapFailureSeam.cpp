// SPDX-License-Identifier: MIT
#include "HeapFailureSeam.h"

#include <stddef.h>

// glibc's own entry points. The replacements below forward to these, since a call to calloc or
// realloc by name would come back here without end.
extern "C" void *__libc_calloc(size_t count, size_t size);
extern "C" void *__libc_realloc(void *block, size_t size);

namespace {

// Armed only by this thread, during a call.
thread_local unsigned long t_failAt = 0;
thread_local unsigned long t_requests = 0;
thread_local bool t_counting = false;

bool FailThisRequest() {
    if (!t_counting) return false;
    ++t_requests;
    // Tested for equality after counting: with failAt 3, requests 1 and 2 pass, 3 fails and 4
    // passes again.
    return t_failAt == kHeapFailAll || t_requests == t_failAt;
}

}  // namespace

void HeapFailureArm(unsigned long failAt) {
    t_failAt = failAt;
    t_requests = 0;
    t_counting = true;
}

unsigned long HeapFailureDisarm() {
    t_counting = false;
    return t_requests;
}

extern "C" void *calloc(size_t count, size_t size) {
    if (FailThisRequest()) return nullptr;
    return __libc_calloc(count, size);
}

extern "C" void *realloc(void *block, size_t size) {
    // The old block stays allocated and unchanged, as after a real failed realloc.
    if (FailThisRequest()) return nullptr;
    return __libc_realloc(block, size);
}
