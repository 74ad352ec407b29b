/*
 * Calls a getter of CQZEFilePath chosen by name at run time. Macros expand the getter lists into
 * constant tables whose rows pair a name and its declaration text with a function of one common
 * type, GetterCall. RunPathCommand parses the words, finds the rows with that name and argument
 * count, and tries them until the arguments convert. Form::Call does the converting through
 * Arguments and then calls the member function. The declaration text serves as data too:
 * ArgumentsOf parses it to count, sort and list parameters.
 */
#include "PathCommand.h"

#include <errno.h>
#include <limits.h>
#include <stdlib.h>

#include <algorithm>
#include <cstring>
#include <tuple>
#include <type_traits>

#include "Cli.h"
#include "QZEEdaTrace.h"
#include "libqzeeda.h"

namespace {

const char kPathUsage[] =
    "usage: fbtrns path GETTER [ARG]... --project FOLDER\n"
    "       fbtrns path --list\n";

const char kPathHelp[] =
    "\n"
    "Calls one named getter of CQZEFilePath on an object made with the project\n"
    "top folder FOLDER, through the environment's resolvers, and prints the\n"
    "resolver call it made, the path and the result. The ARGs are the getter's\n"
    "parameters before path, in order (see --list): texts as written, - for a\n"
    "null text, numbers in decimal or 0x hexadecimal. Where two overloads take\n"
    "as many arguments, a number selects the one that takes a number.\n"
    "\n"
    "exit status: 0 the getter returned 0; 1 it returned non-zero; 2 usage error.\n"
    "\n"
    "example:\n"
    "  fbtrns path GetSystemEtcPath - --project C:\\prj\n"
    "  fbtrns path GetFCSProgPath FCS0101 --project C:\\prj\n";

// The text arguments of one call, converted to the types of a getter's
// parameters in order; path (CString * or CString &) is always the last one.
class Arguments {
public:
    Arguments(const std::vector<std::string> &args, CString *path, std::string *error)
        : args_(args), path_(path), error_(error) {}

    // Picks the conversion by parameter type at compile time. A number or text parameter uses up
    // one argument, a CString parameter none. There is no check against the end of args_, so the
    // caller must pass as many arguments as the getter takes; RunPathCommand sees to it by
    // comparing counts first.
    template <typename T>
    T Next() {
        if constexpr (std::is_same<T, CString *>::value) {
            return path_;
        } else if constexpr (std::is_same<T, CString &>::value) {
            return *path_;
        } else if constexpr (std::is_same<T, unsigned int>::value) {
            const std::string &text = args_[next_++];
            char *end = nullptr;
            errno = 0;
            unsigned long long value = strtoull(text.c_str(), &end, 0);
            // strtoull accepts a minus sign and wraps the value, so -18446744073709551615 would
            // arrive as 1 and pass the range check; hence the test for the sign. The test of *end
            // refuses trailing characters as in 12x.
            if (text.empty() || *end != '\0' || text[0] == '-' || errno != 0 || value > UINT_MAX)
                *error_ = "\"" + text + "\" is not an unsigned number";
            // After a failed conversion this value is meaningless; Form::Call looks at the error
            // text before it uses any value.
            return (unsigned int)value;
        } else {
            // The condition depends on T, so it stops the build only when a getter with some other
            // parameter type is put in a table.
            static_assert(std::is_same<T, const char *>::value, "a getter parameter of a new type");
            const std::string &text = args_[next_++];
            // The pointer refers into args_, so the argument vector must stay unchanged until the
            // getter has returned.
            return text == "-" ? nullptr : text.c_str();
        }
    }

private:
    const std::vector<std::string> &args_;
    CString *path_;
    std::string *error_;
    size_t next_ = 0;
};

// The common type that lets getters of different signatures share one table. False means that an
// argument did not convert: error is then set, and neither the getter was called nor result
// written.
typedef bool (*GetterCall)(CQZEFilePath &object, const std::vector<std::string> &args,
                           CString *path, unsigned int *result, std::string *error);

// The calls of one getter form, whose getters share one signature.
template <typename F>
struct Form;

// Takes the parameter types apart from a member function type, so that Call can convert one
// argument for each of them.
template <typename... A>
struct Form<unsigned int (CQZEFilePath::*)(A...)> {
    typedef unsigned int (CQZEFilePath::*Fn)(A...);

    template <Fn getter>
    static bool Call(CQZEFilePath &object, const std::vector<std::string> &args, CString *path,
                     unsigned int *result, std::string *error) {
        Arguments next(args, path, error);
        // For a CString & parameter the tuple element is itself a reference to *path, so the
        // getter writes into the caller's string and not into a copy.
        std::tuple<A...> values{next.template Next<A>()...};   // braces: in order
        if (!error->empty()) return false;
        *result = std::apply([&](A... a) { return (object.*getter)(a...); }, values);
        return true;
    }
};

// A row of constant data; name and params are string literals, so pointers to rows stay valid for
// the whole run.
struct Getter {
    const char *name;
    const char *params;   // as declared: "(const char *stationName, CString *path)"
    GetterCall call;
};

// Two steps are needed because # does not expand its operand: the outer macro expands the form's
// parameter list first, and the inner one turns the result into text.
#define FBTRNS_STR_(x) #x
#define FBTRNS_STR(x) FBTRNS_STR_(x)
// Uses params and F of the struct it is expanded in. The parameter type of F::Call picks the
// overload when several getters share the name.
#define FBTRNS_ROW(getter, ...) {#getter, params, &F::template Call<&CQZEFilePath::getter>},

// One table per form of the getter table, its rows expanded from the form's
// list.
#define FBTRNS_FORM_TABLE(form)                                                  \
    struct Rows_##form {                                                         \
        typedef Form<unsigned int (CQZEFilePath::*) QZEFB_##form##_PARAMS> F;    \
        static constexpr const char *params = FBTRNS_STR(QZEFB_##form##_PARAMS); \
        static constexpr Getter rows[] = {QZEFB_##form##_GETTERS(FBTRNS_ROW)};   \
    };
QZEFB_GETTER_FORMS(FBTRNS_FORM_TABLE)
#undef FBTRNS_FORM_TABLE
#undef FBTRNS_ROW

bool CallProjectTopDir(CQZEFilePath &object, const std::vector<std::string> &, CString *path,
                       unsigned int *result, std::string *) {
    *path = object.GetProjectTopDir();
    *result = 0;
    // GetProjectTopDir hands back the folder itself and no status, so the result is reported as 0.
    return true;
}

// The getters whose call the table writes out (QZEFB_WRITTEN_OUT_GETTERS),
// with their declarations.
template <typename F, F getter>
constexpr GetterCall Written() {
    // F spells out the full member function type, which selects one overload where the name alone
    // would be ambiguous.
    return &Form<F>::template Call<getter>;
}
typedef unsigned int (CQZEFilePath::*NumberNameFn)(unsigned int, const char *, CString *);
typedef unsigned int (CQZEFilePath::*NameFn)(const char *, CString *);
typedef unsigned int (CQZEFilePath::*StationNumberFn)(const char *, unsigned int, CString *);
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

// Lets tables of different lengths be searched by one loop; the rows are not owned.
struct Span {
    const Getter *rows;
    size_t count;
};
#define FBTRNS_FORM_SPAN(form) \
    {Rows_##form::rows, sizeof Rows_##form::rows / sizeof Rows_##form::rows[0]},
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
    // Drops the parentheses; "()" leaves an empty list and so no parameters.
    list = list.substr(1, list.size() - 2);
    size_t pos = 0;
    while (pos < list.size()) {
        size_t comma = list.find(',', pos);
        std::string one = list.substr(pos, comma == std::string::npos ? std::string::npos
                                                                    : comma - pos);
        pos = comma == std::string::npos ? list.size() : comma + 1;
        // The name is the trailing run of identifier characters and the type is what stands before
        // it: "const char *stationName" splits into "const char *" and "stationName", while
        // "unsigned int number" splits after the last space.
        size_t nameStart = one.find_last_not_of(
            "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_");
        Param param{one.substr(0, nameStart + 1), one.substr(nameStart + 1)};
        if (param.type.find("CString") != std::string::npos) continue;   // the output
        params.push_back(param);
    }
    return params;
}

// Counts the parameters whose type text contains "unsigned"; this is the sort key that decides
// which overload is tried first.
size_t NumberCount(const std::vector<Param> &params) {
    size_t n = 0;
    for (const Param &p : params) n += p.type.find("unsigned") != std::string::npos;
    return n;
}

// Returns the resolver calls recorded from index from on, so a caller that noted the count earlier
// gets just the later ones.
std::vector<std::string> ResolverCalls(size_t from) {
    std::vector<std::string> calls;
    for (size_t i = from; i < QZEEdaResolverCallCount(); ++i) {
        std::string text(256, '\0');
        size_t length = QZEEdaResolverCallText(i, &text[0], text.size());
        // The returned length is that of the whole text without its closing zero. A length of 256
        // already leaves no room for that zero in the buffer, so the text is fetched again with
        // length + 1 bytes.
        if (length >= text.size()) {
            text.assign(length + 1, '\0');
            QZEEdaResolverCallText(i, &text[0], text.size());
        }
        text.resize(length);
        calls.push_back(text);
    }
    return calls;
}

int Usage(std::ostream &err, const std::string &message) {
    err << "fbtrns: path: " << message << "\n" << kPathUsage;
    return FBTRNS_EXIT_USAGE;
}

// Goes through the tables twice, since the width of the name column and the count in the heading
// must be known before the first line is written.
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
            // Padding is added only before arguments, so a getter without any gets no trailing
            // spaces.
            if (!args.empty()) line += std::string(width - line.size(), ' ') + " " + args;
            out << line << "\n";
        }
    }
    return FBTRNS_EXIT_OK;
}

}  // namespace

// Options may stand before, between or behind the other words. --help and --list act as soon as
// they are met, so a bad option before them is reported instead, and one behind them is not looked
// at.
int RunPathCommand(const std::vector<std::string> &args, std::ostream &out, std::ostream &err) {
    std::vector<std::string> words;
    std::string project;
    bool haveProject = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string &arg = args[i];
        if (arg == "--help" || arg == "-h") {
            out << kPathUsage << kPathHelp;
            return FBTRNS_EXIT_OK;
        } else if (arg == "--list") {
            return List(out);
        } else if (arg == "--project") {
            if (i + 1 >= args.size()) return Usage(err, "--project needs a folder");
            project = args[++i];
            // Kept apart from the text, so that an empty folder given on purpose is not taken for
            // a missing option.
            haveProject = true;
        } else if (arg.compare(0, 10, "--project=") == 0) {
            project = arg.substr(10);
            haveProject = true;
        } else if (arg.size() > 1 && arg[0] == '-') {
            // A lone - goes on as a word because it stands for a null text. Longer words with a
            // leading - are refused even in an argument's place, so -5 ends here and not in the
            // number conversion.
            return Usage(err, "unknown option " + arg);
        } else {
            words.push_back(arg);
        }
    }
    if (words.empty()) return Usage(err, "no GETTER given (fbtrns path --list names them)");
    if (!haveProject) return Usage(err, "--project FOLDER is required");
    const std::string name = words[0];
    std::vector<std::string> values(words.begin() + 1, words.end());

    // The overloads of the name that take as many arguments, those taking
    // more numbers first.
    std::vector<const Getter *> candidates;
    // Tells a misspelt name from a known one given the wrong number of arguments, for the two
    // messages below.
    bool known = false;
    for (const Span &span : kTables) {
        for (size_t i = 0; i < span.count; ++i) {
            if (name != span.rows[i].name) continue;
            known = true;
            if (ArgumentsOf(span.rows[i]).size() == values.size())
                candidates.push_back(&span.rows[i]);
        }
    }
    if (!known) return Usage(err, "unknown getter " + name + " (fbtrns path --list names them)");
    if (candidates.empty())
        return Usage(err, name + " takes other arguments (fbtrns path --list shows them)");
    // Text accepts any word, so a text overload tried first would hide the one that takes a
    // number. With numbers first, 5 reaches the number overload, while FCS0101 fails to convert
    // there and moves on to the text one. Equal counts keep their table order.
    std::stable_sort(candidates.begin(), candidates.end(), [](const Getter *a, const Getter *b) {
        return NumberCount(ArgumentsOf(*a)) > NumberCount(ArgumentsOf(*b));
    });

    CQZEFilePath object(project.c_str());
    std::string error;
    for (const Getter *getter : candidates) {
        error.clear();
        CString path;
        unsigned int result = 0;
        // Noted after the object is made, so resolver calls from its construction are not shown as
        // the getter's.
        size_t callsBefore = QZEEdaResolverCallCount();
        // Only a failed conversion moves on to the next overload. Once a getter has run, its
        // result stands, even a non-zero one.
        if (!getter->call(object, values, &path, &result, &error)) continue;
        out << name << getter->params << "\n";
        for (const std::string &call : ResolverCalls(callsBefore))
            out << "resolver: " << call << "\n";
        out << "path: " << path.GetString() << "\n";
        out << "result: " << result << "\n";
        return result == 0 ? FBTRNS_EXIT_OK : FBTRNS_EXIT_FAILED;
    }
    // Reached when no candidate's arguments converted; error then holds the message of the last
    // one tried.
    return Usage(err, name + ": " + error);
}
