#pragma once

// Finds, loads and checks the program's plug-ins (shell/PluginInterface.h), each the first time a verb
// asks for it, and keeps its object until the end.
//
//   shell::Plugins plugins(shell::Plugins::installedFolders(platform::programFolder()));
//   std::string why;
//   lists::ListRenderer* renderer = plugins.listRenderer(why); // nullptr: `why` says what is missing

#include "shell/PluginInterface.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace kw::lists {
class ListRenderer;
}
namespace kw::live {
class ResultsServer;
}
namespace kw::platform {
class SharedLibrary;
}

namespace kw::shell {

class Plugins {
public:
    // Looks for the plug-ins in these folders, in this order.
    explicit Plugins(std::vector<std::string> folders);
    ~Plugins();
    Plugins(const Plugins&) = delete;
    Plugins& operator=(const Plugins&) = delete;

    // The folders of an installation whose program is in `programFolder`: that folder, then the
    // library folder of the installed package (the same folder on Windows).
    static std::vector<std::string> installedFolders(const std::string& programFolder);

    // The list renderer and the results server; nullptr when the plug-in is not there, cannot be
    // loaded or belongs to another build. `why` then completes the sentence "<verb> needs ...":
    // "the list renderer, which is not installed: there is no kielwasser-render.so in ...".
    lists::ListRenderer* listRenderer(std::string& why);
    live::ResultsServer* resultsServer(std::string& why);

    const std::vector<std::string>& folders() const { return folders_; }

private:
    struct Loaded;
    // The plug-in's library, found, loaded and its stamp checked; nullptr with the reason.
    Loaded* load(const PluginKind& kind, std::string& why);

    std::vector<std::string> folders_;
    std::map<std::string, std::unique_ptr<Loaded>> loaded_;
};

} // namespace kw::shell
