#include "PathCommand.h"

#include "Cli.h"

int RunPathCommand(const std::vector<std::string> &, std::ostream &, std::ostream &err) {
    err << "fbtrns: path: the path getters are not available in this build\n";
    return FBTRNS_EXIT_USAGE;
}
