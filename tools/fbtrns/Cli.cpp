#include "Cli.h"

#include <string>
#include <vector>

#include "CliCommands.h"

namespace {

const char kDescription[] =
    "fbtrns reads a fieldbus host file set with libQZEFbTrns and shows the result.";

const char kFooter[] =
    "example:\n"
    "  fbtrns read examples/clean-segment --wiring examples/clean-segment/wiring.csv";

const char kUsageLead[] = "usage: ";
const char kUsageIndent[] = "       ";
const char kGeneralUsage[] = "fbtrns --help | --version | COMMAND --help\n";

// The synopsis lines, the first behind "usage: ", the others under it.
std::string UsageBlock(const std::vector<const char *> &synopses) {
    std::string block;
    for (const char *synopsis : synopses) {
        std::string text = synopsis;
        size_t pos = 0;
        while (pos < text.size()) {
            size_t end = text.find('\n', pos);
            if (end == std::string::npos) end = text.size() - 1;
            block += (block.empty() ? kUsageLead : kUsageIndent) + text.substr(pos, end + 1 - pos);
            pos = end + 1;
        }
    }
    return block;
}

// A parse error: help and version go to out with status 0; anything else is a
// usage error, told on err with the usage of the command it was met in (all
// of them when none was chosen).
int ParseFailed(const CLI::App &app, const std::vector<CliCommand> &commands,
                const CLI::ParseError &error, const CliStreams &streams) {
    if (error.get_exit_code() == (int)CLI::ExitCodes::Success) {
        app.exit(error, streams.out, streams.err);
        return FBTRNS_EXIT_OK;
    }
    std::vector<const char *> synopses;
    for (const CliCommand &command : commands)
        if (command.app->parsed()) synopses.push_back(command.usage);
    if (synopses.empty()) {
        for (const CliCommand &command : commands) synopses.push_back(command.usage);
        synopses.push_back(kGeneralUsage);
    }
    streams.err << "fbtrns: " << error.what() << "\n" << UsageBlock(synopses);
    return FBTRNS_EXIT_USAGE;
}

int Run(int argc, char **argv, const CliStreams &streams) {
    CLI::App app(kDescription, "fbtrns");
    app.set_version_flag("--version", std::string("fbtrns ") + FBTRNS_VERSION);
    // A path such as /tmp/prj is an argument on Windows too, not an option.
    app.allow_windows_style_options(false);
    app.require_subcommand(0, 1);
    app.footer(kFooter);

    std::vector<CliCommand> commands;
#define FBTRNS_ADD_COMMAND(name) commands.push_back(Add##name##Command(app, streams));
    FBTRNS_COMMANDS(FBTRNS_ADD_COMMAND)
#undef FBTRNS_ADD_COMMAND
    // After the commands, which would take it over: a word that names no
    // command stays for the message below.
    app.allow_extras();

    try {
        app.parse(argc, argv);
        for (const CliCommand &command : commands)
            if (command.app->parsed()) return command.run();
        if (!app.remaining().empty()) {
            const std::string word = app.remaining().front();
            throw CLI::ValidationError((word[0] == '-' ? "unknown option " : "unknown command ") +
                                       word);
        }
        throw CLI::ValidationError("no command given");
    } catch (const CLI::ParseError &error) {
        return ParseFailed(app, commands, error, streams);
    }
}

}  // namespace

int CliInputError(const CliStreams &streams, const std::string &message) {
    streams.err << "fbtrns: " << message << "\n";
    return FBTRNS_EXIT_USAGE;
}

int FbtrnsMain(int argc, char **argv, std::ostream &out, std::ostream &err) {
    return Run(argc, argv, CliStreams{out, err});
}
