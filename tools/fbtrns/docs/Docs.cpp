// SPDX-License-Identifier: MIT
// fbtrns_docs bash FILE | zsh FILE | names FOLDER: writes fbtrns's shell
// completion, or the NAME sections of its manual pages (FOLDER/fbtrns.h2m and
// FOLDER/fbtrns-COMMAND.h2m, for help2man --include), from the command table.
// It adds every command of FBTRNS_COMMANDS to a command line of its own, as
// fbtrns does, and writes what it finds there (the commands, their
// descriptions and options, which options take a value and whether that value
// is a file), so that a new command or option is documented and completed
// without a line written here.
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "CliCommands.h"

namespace {

// One option in the form both writers need. path counts only together with takesValue: WriteBash
// and WriteZsh look at takesValue first, so a flag is completed without a value whatever path
// says.
struct Option {
    std::string names;        // "--wiring", "-o --output"
    std::string description;  // its first line
    bool takesValue = false;
    bool path = false;        // the value is a file or folder
};

// A command as the writers see it. Commands() sees to it that options holds at least --version,
// and WriteBash relies on this when it cuts the last blank off its option list.
struct Command {
    std::string name;
    std::string description;
    std::vector<Option> options;
};

// For a text without a newline, find gives npos, and substr then takes the text whole.
std::string FirstLine(const std::string &text) {
    return text.substr(0, text.find('\n'));
}

// Fills a CLI::App of its own and reads it back without parsing a command line. The result holds
// copies of the strings, so it outlives the app, which ends with this function.
std::vector<Command> Commands() {
    CLI::App fbtrns("fbtrns", "fbtrns");
    // The Add functions require streams. No command is run here, so this one stream serves for
    // both.
    std::ostringstream quiet;
    CliStreams streams{quiet, quiet};
#define FBTRNS_ADD_COMMAND(name) Add##name##Command(fbtrns, streams);
    FBTRNS_COMMANDS(FBTRNS_ADD_COMMAND)
#undef FBTRNS_ADD_COMMAND
    std::vector<Command> commands;
    // The empty filter selects the overload that returns the subcommands as declared;
    // get_subcommands() without an argument returns those parsed, and nothing was parsed here.
    for (const CLI::App *app : fbtrns.get_subcommands({})) {
        Command command{app->get_name(), FirstLine(app->get_description()), {}};
        for (const CLI::Option *option : app->get_options()) {
            // Positionals have no dashed name to offer; both scripts complete operands as file
            // names instead.
            if (!option->nonpositional()) continue;
            Option o;
            // Short names come first, then long ones, joined by blanks: the short name o and the
            // long name output give "-o --output", which Words() takes apart again.
            for (const std::string &s : option->get_snames()) o.names += (o.names.empty() ? "-" : " -") + s;
            for (const std::string &l : option->get_lnames()) o.names += (o.names.empty() ? "--" : " --") + l;
            o.description = FirstLine(option->get_description());
            // A flag expects no items, so its maximum is 0; a value option has a maximum above 0,
            // or a negative one in some forms, hence the test for anything but 0.
            o.takesValue = option->get_items_expected_max() != 0;
            std::string type = option->get_type_name();
            // The type name must match exactly. A command that wants file completion for an
            // option's value has to set type_name to FILE or FOLDER, as path does for --project.
            o.path = type == "FILE" || type == "FOLDER";
            command.options.push_back(o);
        }
        // Every command tells its version, as help2man asks it to.
        if (app->get_option_no_throw("--version") == nullptr)
            command.options.push_back({"--version", "print the version and exit", false, false});
        commands.push_back(command);
    }
    return commands;
}

// Splits at white space: "-o --output" gives the two words -o and --output, and an empty text
// gives none.
std::vector<std::string> Words(const std::string &names) {
    std::vector<std::string> words;
    std::istringstream in(names);
    for (std::string word; in >> word;) words.push_back(word);
    return words;
}

// zsh's _arguments takes [description] and :message:action; brackets, colons
// and quotes of a description are escaped.
std::string ZshText(const std::string &text) {
    std::string out;
    for (char c : text) {
        if (c == '[' || c == ']' || c == ':' || c == '\\') out += '\\';
        // The callers put the text inside single quotes, where the shell knows no escape. The
        // quote is therefore closed, written escaped and opened again: it's becomes it'\''s.
        if (c == '\'') {
            out += "'\\''";
            continue;
        }
        out += c;
    }
    return out;
}

// Writes a function that first looks for the command among the words before the cursor, then
// completes by the previous word, and last by whether the current word starts with a dash.
void WriteBash(const std::vector<Command> &commands, std::ostream &out) {
    std::string names, alternatives;
    for (const Command &c : commands) {
        // The same names are needed twice: separated by blanks as compgen's word list, and by | as
        // a case pattern.
        names += c.name + " ";
        alternatives += (alternatives.empty() ? "" : "|") + c.name;
    }
    // The loop stops before COMP_CWORD, so a command name still being typed is not taken for the
    // command and is itself completed. Words ahead of the command that are not command names are
    // passed over.
    out << "# bash completion for fbtrns, written from its command table by fbtrns_docs.\n"
           "_fbtrns() {\n"
           "    local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD-1]}\n"
           "    local command=\"\" i\n"
           "    for ((i = 1; i < COMP_CWORD; i++)); do\n"
           "        case ${COMP_WORDS[i]} in\n"
           "            " << alternatives << ") ;;\n"
           "            *) continue ;;\n"
           "        esac\n"
           "        command=${COMP_WORDS[i]}\n"
           "        break\n"
           "    done\n"
           "    case $command in\n"
           "        \"\")\n"
           "            COMPREPLY=($(compgen -W \"" << names << "help --help --version\" -- \"$cur\"))\n"
           "            return ;;\n";
    for (const Command &c : commands) {
        std::string options, paths, values;
        for (const Option &o : c.options) {
            options += o.names + " ";
            // Each spelling becomes an alternative of its own, because prev holds just the one
            // that was typed. Flags go into neither list, so completion carries on after them.
            for (const std::string &w : Words(o.names)) {
                if (o.takesValue && o.path) paths += (paths.empty() ? "" : "|") + w;
                else if (o.takesValue) values += (values.empty() ? "" : "|") + w;
            }
        }
        out << "        " << c.name << ")\n"
            << "            case $prev in\n";
        // An empty list must leave its line out: a case branch without a pattern is a syntax error
        // in bash.
        if (!paths.empty())
            out << "                " << paths << ") COMPREPLY=($(compgen -f -- \"$cur\")); return ;;\n";
        // Returning with COMPREPLY unset offers nothing, rather than file names that would not fit
        // the value.
        if (!values.empty()) out << "                " << values << ") return ;;\n";
        out << "            esac\n"
            << "            if [[ $cur == -* ]]; then\n"
            << "                COMPREPLY=($(compgen -W \"" << options.substr(0, options.size() - 1)
            << "\" -- \"$cur\"))\n"
            << "            else\n"
            << "                COMPREPLY=($(compgen -f -- \"$cur\"))\n"
            << "            fi ;;\n";
    }
    out << "    esac\n"
           "}\n"
           "complete -o filenames -F _fbtrns fbtrns\n";
}

// Writes the completion in two stages: the command names at the second word, then one _arguments
// call for the chosen command.
void WriteZsh(const std::vector<Command> &commands, std::ostream &out) {
    out << "#compdef fbtrns\n"
           "# zsh completion for fbtrns, written from its command table by fbtrns_docs.\n"
           "_fbtrns() {\n"
           "    local -a commands\n"
           "    commands=(\n";
    for (const Command &c : commands)
        out << "        '" << c.name << ":" << ZshText(c.description) << "'\n";
    // After the command is known, words is shifted and CURRENT lowered with it, so that _arguments
    // sees the command as word one and its options counted from there. The two steps must stay
    // together.
    out << "    )\n"
           "    if (( CURRENT == 2 )); then\n"
           "        _describe -t commands 'fbtrns command' commands\n"
           "        _arguments '--help[print the help and exit]' '--version[print the version and exit]'\n"
           "        return\n"
           "    fi\n"
           "    local command=$words[2]\n"
           "    shift words\n"
           "    (( CURRENT-- ))\n"
           "    case $command in\n";
    for (const Command &c : commands) {
        out << "        " << c.name << ")\n"
            << "            _arguments -s";
        for (const Option &o : c.options) {
            // The action that follows the description: none for a flag, _files for a path, and a
            // blank for other values, which makes zsh show the message without offering matches.
            std::string action = !o.takesValue ? "" : o.path ? ":value:_files" : ":value: ";
            std::vector<std::string> words = Words(o.names);
            out << " \\\n                ";
            if (words.size() > 1) {  // one of them: '(-o --output)'{-o,--output}'[...]'
                out << "'(" << o.names << ")'{";
                for (size_t i = 0; i < words.size(); ++i) out << (i ? "," : "") << words[i];
                out << "}'";
            } else {                 // a value option may be repeated
                out << "'" << (o.takesValue ? "*" : "") << o.names;
            }
            // With the line above, --project of the path command comes out as '*--project[the
            // project'\''s top folder]:value:_files'.
            out << "[" << ZshText(o.description) << "]" << action << "'";
        }
        out << " \\\n                '*:file:_files' ;;\n";
    }
    out << "    esac\n"
           "}\n"
           "_fbtrns \"$@\"\n";
}

// The NAME section of each page: "fbtrns - ..." and "fbtrns-read - ...".
bool WriteNames(const std::vector<Command> &commands, const std::string &folder) {
    // A file that cannot be opened needs no test of its own: the stream is then in a failed state,
    // and good() after the flush reports it.
    std::ofstream top(folder + "/fbtrns.h2m");
    top << "[NAME]\nfbtrns \\- reads fieldbus host file sets with libQZEFbTrns\n";
    bool ok = top.flush().good();
    for (const Command &c : commands) {
        std::ofstream page(folder + "/fbtrns-" + c.name + ".h2m");
        page << "[NAME]\nfbtrns-" << c.name << " \\- " << c.description << "\n"
             << "[SEE ALSO]\n.BR fbtrns (1)\n";
        // The flush stands before && ok so that it is done for each page, even after an earlier
        // one failed.
        ok = page.flush().good() && ok;
    }
    return ok;
}

}  // namespace

int main(int argc, char **argv) {
    // A wrong number of arguments leaves what empty, which matches no mode and ends in the usage
    // message; argv[2] is thus read only when it exists.
    std::string what = argc == 3 ? argv[1] : "";
    if (what == "names") return WriteNames(Commands(), argv[2]) ? 0 : 1;
    if (what != "bash" && what != "zsh") {
        std::cerr << "usage: fbtrns_docs bash FILE | zsh FILE | names FOLDER\n";
        return 2;
    }
    // Opening empties an existing file, so it comes after the mode has been checked.
    std::ofstream out(argv[2]);
    if (what == "bash") WriteBash(Commands(), out);
    else WriteZsh(Commands(), out);
    // Flushing first brings write errors, such as a full disk, into the exit status: 0 written, 1
    // not written, 2 wrong usage.
    return out.flush().good() ? 0 : 1;
}
