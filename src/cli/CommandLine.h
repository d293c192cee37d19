#pragma once

#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kw::lists {
class ListRenderer;
}

namespace kw::cli {

// Exit status of kielwasser-cli.
inline constexpr int kExitDone = 0;   // the operation completed
inline constexpr int kExitFailed = 1; // the operation was refused or failed
inline constexpr int kExitUsage = 2;  // the command line was wrong

// Where a verb writes: results to out, messages and diagnostics to err.
struct Streams {
    std::ostream& out;
    std::ostream& err;
    lists::ListRenderer* lists = nullptr; // measures and writes printed lists; none in a build without Qt
    // The desktop program's settings INI file, where the print page's stored choices go when a verb
    // is given no --settings file; empty: they are used but kept nowhere.
    std::string desktopSettings;
};

// The desktop program's name: its settings INI file is named after it.
inline constexpr const char* kDesktopProgramName = "kielwasser";

// One verb of the tool: its name, its arguments and what it does, as --help shows them.
struct Verb {
    std::string_view name;
    std::string_view arguments;
    std::string_view description;
    int (*run)(const std::vector<std::string>& args, Streams& streams);
    // The verb opens an existing group: it takes --take-over (a lock of another computer is taken over).
    bool opensGroup = false;
};

// The arguments of a verb as --help shows them.
std::string verbArguments(const Verb& verb);

// Every verb, in the order --help lists them.
std::span<const Verb> verbs();

// The text of --help.
std::string usageText();

// Runs the command line (without the program name) and returns the exit status.
int runCommandLine(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                   lists::ListRenderer* lists = nullptr, const std::string& desktopSettings = {});

// For a verb's usage error: writes the message and the verb's synopsis, returns kExitUsage.
int usageError(Streams& streams, std::string_view verb, const std::string& message);

} // namespace kw::cli
