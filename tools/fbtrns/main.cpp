// SPDX-License-Identifier: MIT
// fbtrns: reads a fieldbus host file set through QZEFbReadHostFileSet and
// shows what the library made of it.
#include <iostream>

#include "Cli.h"
#include "QZEEnvObserve.h"
#include "QZPlatform.h"

int main(int argc, char **argv) {
    // QZE_FAIL_ALLOC=n: the n-th allocation of the environment fails, to see
    // how the library copes (the commands refuse a value that is no count).
    QZEEnvFailAllocationFromEnvironment();
    return FbtrnsMain(argc, argv, std::cout, std::cerr, QZPlatformStandardOutputIsTerminal() != 0);
}
