// SPDX-License-Identifier: MIT
// fbtrns: reads a fieldbus host file set through QZEFbReadHostFileSet and
// shows what the library made of it.
#include <iostream>

#include "Cli.h"
#include "QZPlatform.h"

int main(int argc, char **argv) {
    return FbtrnsMain(argc, argv, std::cout, std::cerr, QZPlatformStandardOutputIsTerminal() != 0);
}
