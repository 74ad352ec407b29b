// SPDX-License-Identifier: MIT
// Values of each thread on POSIX systems: thread-specific data, whose
// destructor runs when a thread that set a value ends.
#include <pthread.h>

#include "QZPlatform.h"

extern "C" unsigned long QZPlatformThreadSlot(void (*end)(void *value)) {
    pthread_key_t key;
    if (pthread_key_create(&key, end) != 0) return 0;
    return (unsigned long)key + 1;
}

extern "C" void *QZPlatformThreadValue(unsigned long slot) {
    return slot != 0 ? pthread_getspecific((pthread_key_t)(slot - 1)) : nullptr;
}

extern "C" void QZPlatformSetThreadValue(unsigned long slot, void *value) {
    if (slot != 0) (void)pthread_setspecific((pthread_key_t)(slot - 1), value);
}
