// SPDX-License-Identifier: MIT
#include "Cli.h"

#include <errno.h>
#include <stdio.h>
#include <string.h>

#include <exception>
#include <streambuf>
#include <string>
#include <vector>

#include "CliCommands.h"

namespace {

const char kDescription[] =
    "fbtrns reads a fieldbus host file set with libQZEFbTrns and shows the result.";

const char kFooter[] =
    "example:\n"
    "  fbtrns read examples/clean-segment --wiring examples/clean-segment/wiring.csv";

const char kEndOfOptions[] = "--";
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

    // Commands take it over: a word that names no command, or an unknown
    // option, is left for CliRejectExtras.
    app.allow_extras();

    std::vector<CliCommand> commands;
#define FBTRNS_ADD_COMMAND(name) commands.push_back(Add##name##Command(app, streams));
    FBTRNS_COMMANDS(FBTRNS_ADD_COMMAND)
#undef FBTRNS_ADD_COMMAND
    // Every command tells the version too, as a manual page's maker asks it.
    for (const CliCommand &command : commands)
        command.app->set_version_flag("--version", std::string("fbtrns ") + FBTRNS_VERSION);
    // "fbtrns help" as a word for --help, left out of the list (no group).
    CLI::App *help = app.add_subcommand("help")->group("");

    try {
        app.parse(argc, argv);
        if (help->parsed()) {
            streams.out << app.get_formatter()->make_help(&app, app.get_name(),
                                                          CLI::AppFormatMode::Normal);
            return FBTRNS_EXIT_OK;
        }
        for (const CliCommand &command : commands)
            if (command.app->parsed()) return command.run();
        CliRejectExtras(app, "unknown command");
        throw CLI::ValidationError("no command given");
    } catch (const CLI::ParseError &error) {
        return ParseFailed(app, commands, error, streams);
    }
}

// Passes every byte on to the stream's own buffer and keeps the errno of the
// first write that failed: a write that fails midway leaves the stream bad,
// and a later flush would no longer tell why.
class CheckedOutput : public std::streambuf {
public:
    explicit CheckedOutput(std::streambuf *target) : target_(target) {}
    bool failed() const { return failed_; }
    int error() const { return error_; }

protected:
    int_type overflow(int_type c) override {
        if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
        errno = 0;
        if (traits_type::eq_int_type(target_->sputc(traits_type::to_char_type(c)),
                                     traits_type::eof()))
            return Fail();
        return c;
    }
    std::streamsize xsputn(const char *bytes, std::streamsize count) override {
        errno = 0;
        std::streamsize written = target_->sputn(bytes, count);
        if (written != count) Fail();
        return written;
    }
    int sync() override {
        errno = 0;
        if (target_->pubsync() == 0) return 0;
        Fail();
        return -1;
    }

private:
    int_type Fail() {
        if (!failed_) {
            failed_ = true;
            error_ = errno;
        }
        return traits_type::eof();
    }

    std::streambuf *target_;
    bool failed_ = false;
    int error_ = 0;
};

}  // namespace

void CliRejectExtras(const CLI::App &command, const std::string &leftover) {
    bool optionsEnded = false;   // behind "--", which CLI11 leaves among them
    for (const std::string &word : command.remaining()) {
        if (!optionsEnded && word == kEndOfOptions) {
            optionsEnded = true;
            continue;
        }
        if (!optionsEnded && word.size() > 1 && word[0] == '-')
            throw CLI::ValidationError("unknown option " + word);
        throw CLI::ValidationError(leftover + " " + word);
    }
}

int CliInputError(const CliStreams &streams, const std::string &message) {
    streams.err << "fbtrns: " << message << "\n";
    return FBTRNS_EXIT_USAGE;
}

const char kCliStandardOutput[] = "-";

void CliAddOutputOption(CLI::App *command, std::string *output) {
    command->add_option("-o,--output", *output,
                        "the file to write; - (the default) is\nstandard output")
        ->type_name("FILE");
}

int CliWriteOutput(const std::string &path, const std::string &bytes, const CliStreams &streams) {
    if (path == kCliStandardOutput) {
        streams.out << bytes;
        return FBTRNS_EXIT_OK;
    }
    FILE *file = fopen(path.c_str(), "wb");
    if (file == nullptr) return CliInputError(streams, path + ": " + strerror(errno));
    size_t written = fwrite(bytes.data(), 1, bytes.size(), file);
    int error = written == bytes.size() ? 0 : errno;
    if (fclose(file) != 0 && error == 0) error = errno;
    if (written != bytes.size() || error != 0)
        return CliInputError(streams, path + ": " + (error != 0 ? strerror(error) : "write error"));
    return FBTRNS_EXIT_OK;
}

// Nothing reaches terminate: an exception that no command expects is told as
// an error of the run. The output is checked at the end, as lost output is a
// failed run.
int FbtrnsMain(int argc, char **argv, std::ostream &out, std::ostream &err, bool outIsTerminal) {
    CheckedOutput checked(out.rdbuf());
    std::ostream output(&checked);
    int status;
    try {
        status = Run(argc, argv, CliStreams{output, err, outIsTerminal});
    } catch (const std::exception &error) {
        status = CliInputError(CliStreams{output, err}, error.what());
    }
    output.flush();
    // The stream itself fails too when a write to err flushed it (cerr is
    // tied to cout) and that flush failed.
    if (checked.failed() || !out) {
        const int error = checked.error();
        status = CliInputError(CliStreams{output, err}, std::string("standard output: ") +
                                                            (error != 0 ? strerror(error)
                                                                        : "write error"));
    }
    return status;
}
