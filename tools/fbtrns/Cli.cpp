#include "Cli.h"

#include <string>
#include <vector>

#include "HumanOutput.h"
#include "JsonOutput.h"
#include "PathCommand.h"
#include "ReadCall.h"
#include "Wiring.h"

namespace {

const char kUsage[] =
    "usage: fbtrns read PROJECT_FOLDER [--wiring FILE] [--terminal N,TAG,PARAM,DIR]...\n"
    "                   [--json] [--strict]\n"
    "       fbtrns path GETTER [ARG]... --project FOLDER\n"
    "       fbtrns path --list\n"
    "       fbtrns --help | --version | read --help | path --help\n";

const char kHelp[] =
    "fbtrns reads a fieldbus host file set with libQZEFbTrns and shows the result.\n"
    "\n"
    "commands:\n"
    "  read   fill a record's terminals from a wiring, call QZEFbReadHostFileSet\n"
    "         on PROJECT_FOLDER and print devices, terminals and reports\n"
    "  path   call one named path getter of CQZEFilePath, or list them\n"
    "\n"
    "example:\n"
    "  fbtrns read examples/clean-segment --wiring examples/clean-segment/wiring.csv\n";

const char kReadHelp[] =
    "usage: fbtrns read PROJECT_FOLDER [options]\n"
    "\n"
    "Fills a fresh record's terminal inputs from the wiring, calls\n"
    "QZEFbReadHostFileSet with PROJECT_FOLDER (the library reads its Hfs folder:\n"
    "Device, Blkinfo, Blkparam, Terminal, Vcrusage and View .hfs) and prints the\n"
    "result, the devices with their blocks and VCRs, the wired terminals and the\n"
    "warnings and errors in the order the library made them.\n"
    "\n"
    "options:\n"
    "  --wiring FILE     CSV file: the header line terminal,block_tag,parameter,\n"
    "                    direction, then one row per wired terminal (1 to 32);\n"
    "                    direction is in, out, or a number written as it stands.\n"
    "                    Tags and names are cut to 16 and 32 bytes, as the\n"
    "                    record holds them.\n"
    "  --terminal N,TAG,PARAM,DIR\n"
    "                    one wired terminal; may be repeated and combined with\n"
    "                    --wiring\n"
    "  --json            print one JSON object: result, record, events (the\n"
    "                    environment's journal lines of the call) and memory\n"
    "  --strict          exit 1 also when the library reported an error or\n"
    "                    wrote a warning\n"
    "\n"
    "exit status: 0 the library returned 0; 1 it returned an error code (with\n"
    "--strict: or reported anything); 2 usage error.\n"
    "environment: QZE_FAIL_ALLOC=n makes the n-th allocation of the call fail.\n"
    "\n"
    "example:\n"
    "  fbtrns read examples/clean-segment --wiring examples/clean-segment/wiring.csv\n"
    "  fbtrns read examples/clean-segment --terminal 1,FI-101,OUT,in --json\n";

int Usage(std::ostream &err, const std::string &message) {
    err << "fbtrns: " << message << "\n" << kUsage;
    return FBTRNS_EXIT_USAGE;
}

// "--name VALUE" or "--name=VALUE"; advances i past what it used.
bool OptionValue(const std::vector<std::string> &args, size_t *i, const std::string &name,
                 std::string *value, bool *missing) {
    const std::string &arg = args[*i];
    if (arg == name) {
        if (*i + 1 >= args.size()) {
            *missing = true;
            return true;
        }
        *value = args[++*i];
        return true;
    }
    if (arg.compare(0, name.size() + 1, name + "=") == 0) {
        *value = arg.substr(name.size() + 1);
        return true;
    }
    return false;
}

int RunRead(const std::vector<std::string> &args, std::ostream &out, std::ostream &err) {
    std::string folder;
    bool haveFolder = false, json = false, strict = false;
    std::vector<WiringRow> rows;
    std::string error;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string &arg = args[i];
        std::string value;
        bool missing = false;
        if (arg == "--help" || arg == "-h") {
            out << kReadHelp;
            return FBTRNS_EXIT_OK;
        } else if (arg == "--json") {
            json = true;
        } else if (arg == "--strict") {
            strict = true;
        } else if (OptionValue(args, &i, "--wiring", &value, &missing)) {
            if (missing) return Usage(err, "--wiring needs a file");
            if (!ReadWiringFile(value, &rows, &error)) return Usage(err, error);
        } else if (OptionValue(args, &i, "--terminal", &value, &missing)) {
            if (missing) return Usage(err, "--terminal needs N,TAG,PARAM,DIR");
            if (!AddTerminalArgument(value, &rows, &error)) return Usage(err, error);
        } else if (arg.size() > 1 && arg[0] == '-') {
            return Usage(err, "unknown option " + arg);
        } else if (haveFolder) {
            return Usage(err, "more than one project folder: " + folder + ", " + arg);
        } else {
            folder = arg;
            haveFolder = true;
        }
    }
    if (!haveFolder) return Usage(err, "read needs a PROJECT_FOLDER");

    ReadOutcome outcome = ReadHostFileSet(folder, rows);
    if (json)
        WriteJson(outcome, out);
    else
        WriteHuman(outcome, out);
    if (outcome.result != 0 || (strict && HasReports(outcome))) return FBTRNS_EXIT_FAILED;
    return FBTRNS_EXIT_OK;
}

}  // namespace

int FbtrnsMain(int argc, char **argv, std::ostream &out, std::ostream &err) {
    std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + (argc > 0 ? argc : 0));
    if (args.empty()) return Usage(err, "no command");
    const std::string command = args[0];
    args.erase(args.begin());
    if (command == "--help" || command == "-h" || command == "help") {
        out << kUsage << "\n" << kHelp;
        return FBTRNS_EXIT_OK;
    }
    if (command == "--version") {
        out << "fbtrns " << FBTRNS_VERSION << "\n";
        return FBTRNS_EXIT_OK;
    }
    if (command == "read") return RunRead(args, out, err);
    if (command == "path") return RunPathCommand(args, out, err);
    return Usage(err, "unknown command " + command);
}
