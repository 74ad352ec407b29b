// SPDX-License-Identifier: MIT
// fbtrns path: one named getter of CQZEFilePath through the environment's
// resolvers, or the list of the getters.
#include <errno.h>
#include <limits.h>
#include <stdlib.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <tuple>
#include <type_traits>

#include "Cli.h"
#include "CliCommands.h"
#include "QZEEdaTrace.h"
#include "libqzeeda.h"

namespace {

const char kUsage[] =
    "fbtrns path GETTER [ARG]... --project FOLDER\n"
    "fbtrns path --list\n";

// Below the options of --help, with what the command does in full.
const char kFooter[] =
    "Calls one named getter of CQZEFilePath on an object made with the project\n"
    "top folder FOLDER, through the environment's resolvers, and prints the\n"
    "resolver call it made, the path and the result. The ARGs are the getter's\n"
    "parameters before path, in order (see --list): texts as written, - for a\n"
    "null text, numbers in decimal or 0x hexadecimal. Where two overloads take\n"
    "as many arguments, a number selects the one that takes a number.\n"
    "\n"
    "exit status: 0 the getter returned 0; 1 it returned non-zero; 2 usage or\n"
    "output error.\n"
    "\n"
    "example:\n"
    "  fbtrns path GetSystemEtcPath - --project C:\\prj\n"
    "  fbtrns path GetFCSProgPath FCS0101 --project C:\\prj";

// The text arguments of one call, converted to the types of a getter's
// parameters in order; path (CString * or CString &) is always the last one.
class Arguments {
public:
    // Keeps references and pointers, no copies: args, path and error must outlive the object. A
    // const char * handed out by Next() points into args as well.
    Arguments(const std::vector<std::string> &args, CString *path, std::string *error)
        : args_(args), path_(path), error_(error) {}

    // Returns the value for one parameter and moves on by one text, except for path, which uses up
    // none. There is no check against the end of args: RunPath calls a getter only when the number
    // of texts equals the number of parameters before path.
    template <typename T>
    T Next() {
        if constexpr (std::is_same<T, CString *>::value) {
            return path_;
        } else if constexpr (std::is_same<T, CString &>::value) {
            return *path_;
        } else if constexpr (std::is_same<T, unsigned int>::value) {
            // A negative number reaches the getter as a C caller's would, in
            // two's complement: -1 is 4294967295.
            const std::string &text = args_[next_++];
            char *end = nullptr;
            // strtoll and strtoull set errno on overflow but do not clear it, so an old value
            // would look like a failure here.
            errno = 0;
            unsigned int value = 0;
            bool inRange;
            // Negative numbers go their own way, since strtoull would accept a minus sign and wrap
            // the value. The lowest one allowed is -2147483648, which becomes 2147483648.
            if (!text.empty() && text[0] == '-') {
                long long negative = strtoll(text.c_str(), &end, 0);
                inRange = negative >= INT_MIN;
                value = (unsigned int)(int)negative;
            } else {
                // Base 0 takes the base from the prefix, so 0x10 is 16; a leading 0 means octal,
                // so 010 is 8. The highest value accepted is 4294967295.
                unsigned long long positive = strtoull(text.c_str(), &end, 0);
                inRange = positive <= UINT_MAX;
                value = (unsigned int)positive;
            }
            // Refuses an empty text, characters left over (12x stops at x), overflow of 64 bits
            // and a value outside 32 bits. The conversion goes on with the next parameter; the
            // caller looks at error before it uses the values.
            if (text.empty() || *end != '\0' || errno != 0 || !inRange)
                *error_ = "\"" + text + "\" is not a number of 32 bits";
            return value;
        } else {
            // A getter form with another parameter type stops the build here instead of being
            // converted wrongly.
            static_assert(std::is_same<T, const char *>::value, "a getter parameter of a new type");
            const std::string &text = args_[next_++];
            return text == "-" ? nullptr : text.c_str();
        }
    }

private:
    const std::vector<std::string> &args_;
    CString *path_;
    std::string *error_;
    // Index of the next text to use; path parameters do not move it.
    size_t next_ = 0;
};

// The one signature behind which the getters' different ones are hidden, so that they fit into one
// table. False means that an argument could not be converted, with the reason in error and the
// getter not called. error must be empty on entry, because a text left in it counts as a failure.
typedef bool (*GetterCall)(CQZEFilePath &object, const std::vector<std::string> &args,
                           CString *path, unsigned int *result, std::string *error);

// The calls of one getter form, whose getters share one signature.
template <typename F>
struct Form;

// Takes the parameter list A... out of the member pointer type. It matches getters that are
// non-const and return unsigned int.
template <typename... A>
struct Form<unsigned int (CQZEFilePath::*)(A...)> {
    typedef unsigned int (CQZEFilePath::*Fn)(A...);

    // The getter is a template argument, so each getter has a Call of its own, whose plain address
    // goes into the table.
    template <Fn getter>
    static bool Call(CQZEFilePath &object, const std::vector<std::string> &args, CString *path,
                     unsigned int *result, std::string *error) {
        Arguments next(args, path, error);
        // A braced list is evaluated from left to right, whereas the order of function arguments
        // is unspecified. Next() counts through the texts, so another order would hand them to the
        // wrong parameters.
        std::tuple<A...> values{next.template Next<A>()...};   // braces: in order
        // Comes before the call, so that no getter runs with a value that was not converted and
        // RunPath can go on to the next overload.
        if (!error->empty()) return false;
        *result = std::apply([&](A... a) { return (object.*getter)(a...); }, values);
        return true;
    }
};

// A row of the getter tables. params is more than text for display: ArgumentsOf() parses it to
// learn how many arguments the getter takes and which of them are numbers.
struct Getter {
    const char *name;
    const char *params;   // as declared: "(const char *stationName, CString *path)"
    GetterCall call;
};

// Two steps, because # does not expand its operand: the outer macro expands the PARAMS macro
// first, and the inner one turns the result into text.
#define FBTRNS_STR_(x) #x
#define FBTRNS_STR(x) FBTRNS_STR_(x)
// Works only inside the struct of FBTRNS_FORM_TABLE, whose params and F it uses.
#define FBTRNS_ROW(getter, ...) {#getter, params, &F::template Call<&CQZEFilePath::getter>},

// One table per form of the getter table, its rows expanded from the form's
// list.
#define FBTRNS_FORM_TABLE(form)                                                  \
    struct Rows_##form {                                                         \
        typedef Form<unsigned int (CQZEFilePath::*) QZEFB_##form##_PARAMS> F;    \
        static constexpr const char *params = FBTRNS_STR(QZEFB_##form##_PARAMS); \
        static constexpr Getter rows[] = {QZEFB_##form##_GETTERS(FBTRNS_ROW)};   \
    };
// Yields one struct for each form, named Rows_ and the form. The signature type and the params
// text come from the same macro, so they cannot drift apart.
QZEFB_GETTER_FORMS(FBTRNS_FORM_TABLE)
#undef FBTRNS_FORM_TABLE
#undef FBTRNS_ROW

bool CallProjectTopDir(CQZEFilePath &object, const std::vector<std::string> &, CString *path,
                       unsigned int *result, std::string *) {
    *path = object.GetProjectTopDir();
    *result = 0;
    // This getter returns its path directly and has no status or parameters, so the call cannot
    // fail and the result is set to 0.
    return true;
}

// The getters whose call the table writes out (QZEFB_WRITTEN_OUT_GETTERS),
// with their declarations.
template <typename F, F getter>
constexpr GetterCall Written() {
    // The member pointer type F picks the overload when the getter's name is overloaded.
    return &Form<F>::template Call<getter>;
}
typedef unsigned int (CQZEFilePath::*NumberNameFn)(unsigned int, const char *, CString *);
typedef unsigned int (CQZEFilePath::*NameFn)(const char *, CString *);
typedef unsigned int (CQZEFilePath::*StationNumberFn)(const char *, unsigned int, CString *);
// Here the params text is written by hand beside the type, so the two must be kept in step:
// RunPath counts arguments by the text, while Call converts them by the type.
const Getter kWrittenOut[] = {
    {"GetProjectTopDir", "()", &CallProjectTopDir},
    {"GetSystemBatchRGPath", "(unsigned int number, const char *name, CString *path)",
     Written<NumberNameFn, &CQZEFilePath::GetSystemBatchRGPath>()},
    {"GetMUDIXIncPath", "(const char *name, CString *path)",
     Written<NameFn, &CQZEFilePath::GetMUDIXIncPath>()},
    {"GetTmplENGHatchPath", "(const char *name, CString *path)",
     Written<NameFn, &CQZEFilePath::GetTmplENGHatchPath>()},
    {"GetFCSMatrixDefPath", "(const char *stationName, unsigned int number, CString *path)",
     Written<StationNumberFn, &CQZEFilePath::GetFCSMatrixDefPath>()},
};

// A table with its length, so that tables of different sizes can be walked in one loop.
struct Span {
    const Getter *rows;
    size_t count;
};
#define FBTRNS_FORM_SPAN(form) \
    {Rows_##form::rows, sizeof Rows_##form::rows / sizeof Rows_##form::rows[0]},
// No comma follows the macro line because each expansion of FBTRNS_FORM_SPAN ends in one. List,
// Signatures and RunPath all search these tables, so a getter added to a form's list is found by
// each of them.
const Span kTables[] = {
    QZEFB_GETTER_FORMS(FBTRNS_FORM_SPAN)
    {kWrittenOut, sizeof kWrittenOut / sizeof kWrittenOut[0]},
};
#undef FBTRNS_FORM_SPAN

// A parameter of a declaration: its type and its name.
struct Param {
    std::string type, name;
};

// The parameters before path of a declaration "(type name, ...)".
std::vector<Param> ArgumentsOf(const Getter &getter) {
    std::vector<Param> params;
    std::string list = getter.params;
    // Drops the parentheses: "()" leaves an empty list and therefore no parameters.
    list = list.substr(1, list.size() - 2);
    size_t pos = 0;
    while (pos < list.size()) {
        size_t comma = list.find(',', pos);
        std::string one = list.substr(pos, comma == std::string::npos ? std::string::npos
                                                                    : comma - pos);
        pos = comma == std::string::npos ? list.size() : comma + 1;
        // The name is the run of identifier characters at the end, and the rest is the type:
        // "const char *stationName" splits after the star, "unsigned int number" after the last
        // blank.
        size_t nameStart = one.find_last_not_of(
            "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_");
        Param param{one.substr(0, nameStart + 1), one.substr(nameStart + 1)};
        if (param.type.find("CString") != std::string::npos) continue;   // the output
        params.push_back(param);
    }
    return params;
}

// Counts the parameters whose type contains unsigned, which RunPath uses to rank overloads.
size_t NumberCount(const std::vector<Param> &params) {
    size_t n = 0;
    for (const Param &p : params) n += p.type.find("unsigned") != std::string::npos;
    return n;
}

// Texts of the calls recorded from index from onwards. A caller takes the count before a call and
// passes it here, to get just the calls made since.
std::vector<std::string> ResolverCalls(size_t from) {
    std::vector<std::string> calls;
    for (size_t i = from; i < QZEEdaResolverCallCount(); ++i) {
        std::string text(256, '\0');
        size_t length = QZEEdaResolverCallText(i, &text[0], text.size());
        // A length that does not fit with its terminator means the text was cut, so it is fetched
        // again with room for both: a length of 300 gets 301 characters.
        if (length >= text.size()) {
            text.assign(length + 1, '\0');
            QZEEdaResolverCallText(i, &text[0], text.size());
        }
        // Removes the unused rest of the buffer, whose zero characters would otherwise be printed.
        text.resize(length);
        calls.push_back(text);
    }
    return calls;
}

// Goes over the tables twice: the first pass finds the count and the longest name, which the
// heading and the alignment need before a line is written. Overloads count and print as rows of
// their own.
int List(std::ostream &out) {
    size_t count = 0, width = 0;
    for (const Span &span : kTables) {
        for (size_t i = 0; i < span.count; ++i) {
            ++count;
            width = std::max(width, strlen(span.rows[i].name));
        }
    }
    out << count << " getters of CQZEFilePath; ARGs in order, - for a null text:\n";
    for (const Span &span : kTables) {
        for (size_t i = 0; i < span.count; ++i) {
            std::string line = span.rows[i].name;
            std::string args;
            for (const Param &p : ArgumentsOf(span.rows[i])) args += " " + p.name;
            // args begins with a blank, so with the one added here the longest name stands two
            // blanks before its arguments. Getters without arguments get no padding.
            if (!args.empty()) line += std::string(width - line.size(), ' ') + " " + args;
            out << line << "\n";
        }
    }
    return FBTRNS_EXIT_OK;
}

// CLI11 writes the parsed values straight into these fields, so the object has to stay in place
// until the command has run.
struct PathOptions {
    std::string getter;
    std::vector<std::string> values;   // the getter's arguments before path
    std::string project;
    bool list = false;
};

// The declarations of every overload of a getter, one a line.
std::string Signatures(const std::string &name) {
    std::string lines;
    for (const Span &span : kTables)
        for (size_t i = 0; i < span.count; ++i)
            if (name == span.rows[i].name) lines += "\n  " + name + span.rows[i].params;
    return lines;
}

// Checks usage first, by throwing ValidationError, then tries the fitting overloads and calls the
// first one whose arguments convert. Nothing is printed before such an overload is found.
int RunPath(const CLI::App &path, const PathOptions &options, std::ostream &out) {
    CliRejectExtras(path, "unexpected argument");
    if (options.list && (path.count("GETTER") != 0 || path.count("--project") != 0))
        throw CLI::ValidationError("path: --list takes no GETTER, ARG or --project");
    if (options.list) return List(out);
    if (path.count("GETTER") == 0)
        throw CLI::ValidationError("path: no GETTER given (fbtrns path --list names them)");
    if (path.count("--project") == 0) throw CLI::ValidationError("path: --project FOLDER is required");
    const std::string &name = options.getter;
    const std::vector<std::string> &values = options.values;

    // The overloads of the name that take as many arguments, those taking
    // more numbers first.
    std::vector<const Getter *> candidates;
    // Tells a name that does not exist from one given the wrong number of arguments; the second
    // message can list the declarations.
    bool known = false;
    for (const Span &span : kTables) {
        for (size_t i = 0; i < span.count; ++i) {
            if (name != span.rows[i].name) continue;
            known = true;
            if (ArgumentsOf(span.rows[i]).size() == values.size())
                candidates.push_back(&span.rows[i]);
        }
    }
    if (!known)
        throw CLI::ValidationError("path: unknown getter " + name +
                                   " (fbtrns path --list names them)");
    if (candidates.empty())
        throw CLI::ValidationError("path: " + name + " takes other arguments:" + Signatures(name));
    // An overload with numbers must be tried first, since a text parameter accepts anything and
    // would hide it. With one overload for a number and one for a text, 5 goes to the first, while
    // abc fails there and goes to the second. Equal counts keep the order of the tables.
    std::stable_sort(candidates.begin(), candidates.end(), [](const Getter *a, const Getter *b) {
        return NumberCount(ArgumentsOf(*a)) > NumberCount(ArgumentsOf(*b));
    });

    CQZEFilePath object(options.project.c_str());
    std::string error;
    for (const Getter *getter : candidates) {
        // Removes the failure of the overload before, which would otherwise make this one fail
        // too.
        error.clear();
        CString path;
        unsigned int result = 0;
        // Taken just before the call, so that the resolver lines belong to this getter alone.
        size_t callsBefore = QZEEdaResolverCallCount();
        if (!getter->call(object, values, &path, &result, &error)) continue;
        out << name << getter->params << "\n";
        for (const std::string &call : ResolverCalls(callsBefore))
            out << "resolver: " << call << "\n";
        out << "path: " << path.GetString() << "\n";
        out << "result: " << result << "\n";
        // The first getter called decides the outcome: a non-zero result is an answer to report,
        // not a reason to try another overload.
        return result == 0 ? FBTRNS_EXIT_OK : FBTRNS_EXIT_FAILED;
    }
    // Reached when no overload could convert the arguments; error then tells why the last one
    // tried failed.
    throw CLI::ValidationError("path: " + name + ": " + error);
}

}  // namespace

// Declares the options and returns the action to run later. The values are not yet parsed here, so
// checks on them belong in RunPath.
CliCommand AddPathCommand(CLI::App &fbtrns, const CliStreams &streams) {
    CLI::App *path = fbtrns.add_subcommand("path", "call one named path getter of CQZEFilePath, "
                                                   "or list them");
    path->footer(kFooter);
    // Shared with the lambda below, which keeps the object alive after this function returns; the
    // options bound to its fields need it during parsing.
    std::shared_ptr<PathOptions> options = std::make_shared<PathOptions>();
    path->add_option("GETTER", options->getter, "the getter's name, as --list shows it");
    path->add_option("ARG", options->values, "the getter's arguments before path, in order");
    // The type name does more than label the help: Docs.cpp reads it and completes the value with
    // file names.
    path->add_option("--project", options->project, "the project's top folder")
        ->type_name("FOLDER")
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);   // the last one given counts
    path->add_flag("--list", options->list, "list the getters with their arguments");
    // path is a plain pointer owned by fbtrns, so the action may run only while that app exists.
    return {path, kUsage,
            [path, options, streams]() { return RunPath(*path, *options, streams.out); }};
}
