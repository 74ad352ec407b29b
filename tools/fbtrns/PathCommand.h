// fbtrns path: one named getter of CQZEFilePath through the environment's
// resolvers, or the list of the getters.
#ifndef FBTRNS_PATHCOMMAND_H
#define FBTRNS_PATHCOMMAND_H

#include <ostream>
#include <string>
#include <vector>

// args are the words after "path". Returns an exit status of Cli.h.
int RunPathCommand(const std::vector<std::string> &args, std::ostream &out, std::ostream &err);

#endif
