/*
 * Finds a plug-in library in the given folders, checks its entry function and stamp, and caches it
 * by library name. listRenderer and resultsServer first call load, then have the plug-in's factory
 * make their object the first time it is asked for. Every failure returns null and leaves a
 * sentence in `why` that names the plug-in. A failed load caches nothing, so the next request
 * searches again.
 */
#include "shell/Plugins.h"

#include "lists/ListRenderer.h"
#include "live/Transport.h"
#include "platform/SharedLibrary.h"

#include <cstring>
#include <filesystem>
#include <system_error>

namespace kw::shell {

struct Plugins::Loaded {
    std::unique_ptr<platform::SharedLibrary> library; // declared first: it outlives the objects it made
    const KwPluginEntry* entry = nullptr;
    std::unique_ptr<lists::ListRenderer> renderer;
    std::unique_ptr<live::ResultsServer> server;
};

namespace {

// "A", "A or B", "A, B or C".
std::string folderList(const std::vector<std::string>& folders) {
    std::string text;
    for (std::size_t i = 0; i < folders.size(); ++i)
        text += (i == 0 ? "" : i + 1 == folders.size() ? " or " : ", ") + folders[i];
    return text;
}

} // namespace

Plugins::Plugins(std::vector<std::string> folders) : folders_(std::move(folders)) {}

Plugins::~Plugins() = default;

std::vector<std::string> Plugins::installedFolders(const std::string& programFolder) {
    // With no program folder the list is empty, and load then reports that the folder is not
    // known.
    if (programFolder.empty()) return {};
    namespace fs = std::filesystem;
    std::vector<std::string> folders{programFolder};
    const fs::path installed = (fs::path(programFolder) / KW_PLUGIN_FOLDER_FROM_PROGRAM).lexically_normal();
    std::error_code ec;
    // The installed folder is left out only when it is the program folder itself. If the check
    // fails, for example because the folder does not exist, it is still listed.
    if (!fs::equivalent(installed, programFolder, ec)) folders.push_back(installed.string());
    return folders;
}

Plugins::Loaded* Plugins::load(const PluginKind& kind, std::string& why) {
    // operator[] makes an empty slot on first use. Only a successful load fills it, so a failure
    // is tried again next time.
    std::unique_ptr<Loaded>& loaded = loaded_[kind.library];
    if (loaded) return loaded.get();

    namespace fs = std::filesystem;
    const std::string file = platform::sharedLibraryFileName(kind.library);
    std::string path;
    // The first folder that holds the file wins. installedFolders puts the program folder first.
    for (const std::string& folder : folders_) {
        std::error_code ec;
        const fs::path candidate = fs::path(folder) / file;
        // The error_code overload turns an unreadable folder into "not found" instead of an
        // exception.
        if (fs::is_regular_file(candidate, ec)) {
            path = candidate.string();
            break;
        }
    }
    const std::string title = kind.title;
    if (path.empty()) {
        why = title + ", which is not installed: there is no " + file +
              (folders_.empty() ? std::string(" (the program's folder is not known)") : " in " + folderList(folders_));
        return nullptr;
    }
    std::string failure;
    std::unique_ptr<platform::SharedLibrary> library = platform::SharedLibrary::open(path, failure);
    if (!library) {
        why = title + ", which cannot be loaded: " + failure;
        return nullptr;
    }
    const auto entryFunction = reinterpret_cast<KwPluginEntryFunction>(library->symbol(kind.entry));
    // A missing symbol gives a null function, which is treated like an entry without stamp or
    // factory.
    const KwPluginEntry* entry = entryFunction ? entryFunction() : nullptr;
    if (!entry || !entry->stamp || !entry->create) {
        why = title + ", which is not installed: " + path + " is no plug-in of this program (it has no " +
              kind.entry + ")";
        return nullptr;
    }
    // The stamps are compared by content before the factory is ever called, since the objects it
    // makes are only usable by the same build.
    if (std::strcmp(entry->stamp, kPluginStamp) != 0) {
        why = title + ", but " + path + " belongs to another build of the program and is refused (it is " +
              entry->stamp + ", this program is " + kPluginStamp + "): install the one of this build";
        return nullptr;
    }
    // Only a library that passed every check is cached.
    loaded = std::make_unique<Loaded>();
    loaded->library = std::move(library);
    loaded->entry = entry;
    return loaded.get();
}

namespace {

// The plug-in's object, made the first time it is asked for.
template <typename Interface>
Interface* madeObject(std::unique_ptr<Interface>& object, const KwPluginEntry& entry, const PluginKind& kind,
                      const std::string& path, std::string& why) {
    // The factory runs only while no object exists. A null result leaves the slot empty, so the
    // next request calls create again.
    if (!object) object.reset(static_cast<Interface*>(entry.create()));
    if (!object) why = std::string(kind.title) + ", which cannot be loaded: " + path + " made no object";
    return object.get();
}

} // namespace

lists::ListRenderer* Plugins::listRenderer(std::string& why) {
    Loaded* loaded = load(kListRendererPlugin, why);
    // The library's path serves only the failure message.
    return loaded ? madeObject(loaded->renderer, *loaded->entry, kListRendererPlugin, loaded->library->path(), why)
                  : nullptr;
}

live::ResultsServer* Plugins::resultsServer(std::string& why) {
    Loaded* loaded = load(kResultsServerPlugin, why);
    return loaded ? madeObject(loaded->server, *loaded->entry, kResultsServerPlugin, loaded->library->path(), why)
                  : nullptr;
}

} // namespace kw::shell
