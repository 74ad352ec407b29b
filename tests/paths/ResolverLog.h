/* SPDX-License-Identifier: MIT */
// The libqzeeda stand-in's resolver log as test data.
#ifndef QZEFB_TEST_RESOLVERLOG_H
#define QZEFB_TEST_RESOLVERLOG_H

#include <string>
#include <vector>

struct ResolverCall {
    std::string text;    // "GetPath null 5 0 0 \"SYFOLDERBATRG\" null"
    const void *path;
    const void *object;
};

// Every resolver call since the last QZEEdaTraceReset, in order.
std::vector<ResolverCall> ResolverCalls();
// Their texts only.
std::vector<std::string> ResolverTexts();

#endif
