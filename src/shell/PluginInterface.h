#pragma once

// The boundary between the program and its plug-ins: shared libraries it loads when a verb needs them
// (the list renderer for the printed lists, the HTTP transport of the results server), so that a
// verb that needs neither starts without their libraries (Qt).
//
// A plug-in exports one function with C linkage, named by its entry name below. It returns the
// plug-in's stamp and its factory. The program reads the stamp first and calls the factory only when
// the stamp is its own: the types that cross the boundary are C++ classes of this program, whose
// layout may differ between builds. The factory makes the plug-in's object (a lists::ListRenderer or
// a live::ResultsServer); the caller owns it.

#include "PluginStamp.h" // generated: KW_PLUGIN_STAMP

// How the entry function is exported from a plug-in.
#if defined(_WIN32)
#define KW_PLUGIN_EXPORT extern "C" __declspec(dllexport)
#else
#define KW_PLUGIN_EXPORT extern "C" __attribute__((visibility("default")))
#endif

extern "C" {

// What a plug-in's entry function returns. Its layout stays as it is in every version, so that a
// program can read the stamp of a plug-in of any version.
struct KwPluginEntry {
    const char* stamp;  // KW_PLUGIN_STAMP of the build that made the plug-in
    void* (*create)();  // the plug-in's object as a pointer to its interface class
};

typedef const KwPluginEntry* (*KwPluginEntryFunction)();
}

namespace kw::shell {

// One kind of plug-in: its library's name (without the system's file ending), its entry function and
// what it is called in a message.
struct PluginKind {
    const char* library;
    const char* entry;
    const char* title;
};

inline constexpr PluginKind kListRendererPlugin{"kielwasser-render", "kielwasser_list_renderer", "the list renderer"};
inline constexpr PluginKind kResultsServerPlugin{"kielwasser-live", "kielwasser_results_server", "the results server"};

// The stamp of this build: the program's version, the compiler and a digest of the headers that
// declare what crosses the boundary. Plug-ins of another build are refused.
inline constexpr const char* kPluginStamp = KW_PLUGIN_STAMP;

} // namespace kw::shell
