// SPDX-License-Identifier: MIT
#include "ResolverLog.h"

#include "QZEEdaTrace.h"

// Copies the trace's resolver log into strings of its own, in call order, reading each text twice:
// first for its length, then into a buffer of that size. The list of texts alone is built from the
// same copies.
std::vector<ResolverCall> ResolverCalls() {
    std::vector<ResolverCall> calls;
    size_t count = QZEEdaResolverCallCount();
    for (size_t i = 0; i < count; ++i) {
        size_t length = QZEEdaResolverCallText(i, nullptr, 0);
        // One character more than the length leaves room for a terminating zero, which the resize
        // drops again.
        std::string text(length + 1, '\0');
        QZEEdaResolverCallText(i, &text[0], text.size());
        text.resize(length);
        calls.push_back(ResolverCall{text, QZEEdaResolverCallPath(i), QZEEdaResolverCallObject(i)});
    }
    return calls;
}

std::vector<std::string> ResolverTexts() {
    std::vector<std::string> texts;
    for (const ResolverCall &call : ResolverCalls()) texts.push_back(call.text);
    return texts;
}
