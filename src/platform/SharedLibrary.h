#pragma once

// A library the program loads while it runs (a plug-in), and where the running program's file is.
//
//   std::string why;
//   std::unique_ptr<platform::SharedLibrary> library = platform::SharedLibrary::open(path, why);
//   void* entry = library ? library->symbol("entry_name") : nullptr;

#include <memory>
#include <string>
#include <string_view>

namespace kw::platform {

class SharedLibrary {
public:
    // Loads the library file at `path` with the libraries it needs; a path without a folder (a bare
    // file name such as "libz.so.1") is looked for where the system looks for libraries, a path with
    // one only there. nullptr with the system's reason when it cannot.
    static std::unique_ptr<SharedLibrary> open(const std::string& path, std::string& why);
    // The library stays loaded until the program ends: objects it made may live until then, and the
    // libraries it brought may have registered what runs at exit.
    ~SharedLibrary() = default;
    SharedLibrary(const SharedLibrary&) = delete;
    SharedLibrary& operator=(const SharedLibrary&) = delete;

    // The address of an exported name; nullptr when the library has none of that name.
    void* symbol(const char* name) const;
    const std::string& path() const { return path_; }

private:
    SharedLibrary(void* handle, std::string path) : handle_(handle), path_(std::move(path)) {}
    void* handle_;
    std::string path_;
};

// The file name of a plug-in library called `name` on this system ("name.so", "name.dll").
std::string sharedLibraryFileName(std::string_view name);

// The folder of the running program's file; empty when the system does not say.
std::string programFolder();

} // namespace kw::platform
