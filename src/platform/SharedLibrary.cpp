/*
 * Loads plug-in libraries and finds the running program's folder, with one set of functions for
 * Windows and one for other systems. open wraps the system handle in a SharedLibrary only when
 * loading succeeds, and otherwise fills `why` with a reason. symbol looks names up through that
 * handle. sharedLibraryFileName adds the system's suffix to a name. programFolder reads the
 * program's own path. Nothing here unloads a library once it is loaded.
 */
#include "platform/SharedLibrary.h"

#ifdef _WIN32
#include "platform/WindowsPaths.h"
#include <windows.h>
#else
#include <dlfcn.h>
#include <filesystem>
#include <system_error>
#endif

namespace kw::platform {

#ifdef _WIN32

namespace {

std::string utf8Of(const std::wstring& wide) {
    if (wide.empty()) return {};
    const int size = ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), int(wide.size()), nullptr, 0, nullptr, nullptr);
    // A failed measure (size 0 or below) yields an empty string instead of a negative length.
    std::string text(std::size_t(size > 0 ? size : 0), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), int(wide.size()), text.data(), size, nullptr, nullptr);
    return text;
}

std::string systemMessage(DWORD code) {
    wchar_t* buffer = nullptr;
    // The system allocates the buffer itself, so it is freed with LocalFree. IGNORE_INSERTS leaves
    // placeholders in the message unfilled.
    const DWORD length = ::FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
        code, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
    std::wstring text = length && buffer ? std::wstring(buffer, length) : std::wstring();
    if (buffer) ::LocalFree(buffer);
    while (!text.empty() && (text.back() == L'\n' || text.back() == L'\r' || text.back() == L' ')) text.pop_back();
    // Gives "error <code>: <text>", or only "error <code>" when the system has no text for it.
    return "error " + std::to_string(code) + (text.empty() ? "" : ": " + utf8Of(text));
}

} // namespace

std::unique_ptr<SharedLibrary> SharedLibrary::open(const std::string& path, std::string& why) {
    // The libraries the plug-in needs are looked for beside it first, then where Windows looks.
    HMODULE module = ::LoadLibraryExW(widePath(path).c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
    if (!module) {
        why = path + ": " + systemMessage(::GetLastError());
        return nullptr;
    }
    return std::unique_ptr<SharedLibrary>(new SharedLibrary(module, path));
}

void* SharedLibrary::symbol(const char* name) const {
    return reinterpret_cast<void*>(::GetProcAddress(static_cast<HMODULE>(handle_), name));
}

std::string sharedLibraryFileName(std::string_view name) {
    return std::string(name) + ".dll";
}

std::string programFolder() {
    // The buffer starts at MAX_PATH and doubles while the name fills it completely, because a full
    // buffer means the name was cut; for example 260 characters, then 520.
    std::wstring file(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = ::GetModuleFileNameW(nullptr, file.data(), DWORD(file.size()));
        if (length == 0) return {};
        if (length < file.size()) {
            file.resize(length);
            break;
        }
        file.resize(file.size() * 2);
    }
    // Either separator ends the folder. A name with neither gives an empty folder.
    const std::size_t slash = file.find_last_of(L"\\/");
    return slash == std::wstring::npos ? std::string() : utf8Of(file.substr(0, slash));
}

#else

std::unique_ptr<SharedLibrary> SharedLibrary::open(const std::string& path, std::string& why) {
    // RTLD_LOCAL: the plug-in's names do not become visible to libraries loaded later.
    void* handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        // dlerror is read at once because it holds the text of the last failure. When it gives
        // null, the reason falls back to naming the path.
        const char* error = ::dlerror();
        why = error ? error : path + ": cannot be loaded";
        return nullptr;
    }
    return std::unique_ptr<SharedLibrary>(new SharedLibrary(handle, path));
}

void* SharedLibrary::symbol(const char* name) const {
    return ::dlsym(handle_, name);
}

std::string sharedLibraryFileName(std::string_view name) {
    return std::string(name) + ".so";
}

std::string programFolder() {
    std::error_code ec;
    // /proc/self/exe is the link Linux keeps to the running program's file. When it cannot be
    // read, the folder is empty.
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec || !program.has_parent_path()) return {};
    return program.parent_path().string();
}

#endif

} // namespace kw::platform
