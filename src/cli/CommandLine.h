#pragma once

#include <functional>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kw::lists {
class ListRenderer;
}
namespace kw::live {
class ResultsServer;
}
namespace kw::shell {
class Plugins;
}

namespace kw::cli {

// Exit status of kielwasser-cli.
inline constexpr int kExitDone = 0;   // the operation completed
inline constexpr int kExitFailed = 1; // the operation was refused or failed
inline constexpr int kExitUsage = 2;  // the command line was wrong

// The desktop program's settings INI file: given, or found the first time a verb asks for it, so that
// a command that needs none (--version) does not look.
class DesktopSettingsFile {
public:
    DesktopSettingsFile() = default;
    DesktopSettingsFile(std::string path) : path_(std::move(path)) {}
    explicit DesktopSettingsFile(std::function<std::string()> find) : find_(std::move(find)) {}
    // Empty when there is none.
    const std::string& path() const {
        if (find_) {
            path_ = find_();
            find_ = nullptr;
        }
        return path_;
    }

private:
    mutable std::string path_;
    mutable std::function<std::string()> find_;
};

// Where a verb writes: results to out, messages and diagnostics to err.
struct Streams {
    std::ostream& out;
    std::ostream& err;
    // Measures and writes printed lists: the one the caller gives, or else the list renderer plug-in,
    // which the verbs that write PDF load (listRendererFor).
    lists::ListRenderer* lists = nullptr;
    // The desktop program's settings INI file, where the print page's stored choices go when a verb
    // is given no --settings file; empty: they are used but kept nowhere.
    DesktopSettingsFile desktopSettings;
    // Where the plug-ins are looked for; none: a verb that needs one says that it is not installed.
    shell::Plugins* plugins = nullptr;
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
                   lists::ListRenderer* lists = nullptr, DesktopSettingsFile desktopSettings = {},
                   shell::Plugins* plugins = nullptr);

// The list renderer for a verb that writes printed lists: streams.lists, or else the plug-in, loaded
// now and kept in streams.lists. nullptr when there is none, after the message
// "kielwasser-cli <verb> needs the list renderer, which is not installed: ..." on streams.err.
lists::ListRenderer* listRendererFor(std::string_view verb, Streams& streams);
// The results server plug-in for `serve`; nullptr after the message, as above.
live::ResultsServer* resultsServerFor(std::string_view verb, Streams& streams);

// For a verb's usage error: writes the message and the verb's synopsis, returns kExitUsage.
int usageError(Streams& streams, std::string_view verb, const std::string& message);

} // namespace kw::cli
