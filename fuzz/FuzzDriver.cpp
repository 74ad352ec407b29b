// SPDX-License-Identifier: MIT
// The libFuzzer entry of one target; QZEFB_FUZZ_TARGET names its function in
// FuzzTargets.h. A fault found is printed and aborts, so that libFuzzer keeps
// the input.
#include <stdio.h>
#include <stdlib.h>

#include "FuzzTargets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    std::string fault = QZEFB_FUZZ_TARGET(data, size);
    if (!fault.empty()) {
        fprintf(stderr, "fault: %s\n", fault.c_str());
        abort();
    }
    return 0;
}
