/*
 * Collects the program's arguments after its name. On Windows it splits the wide command line and
 * converts each argument to UTF-8. Elsewhere it copies argv past its first entry.
 */
#include "platform/ProgramArguments.h"

#ifdef _WIN32
#include <windows.h>
#include <shellapi.h>
#endif

namespace kw::platform {

#ifdef _WIN32

namespace {

std::string utf8Of(const wchar_t* wide) {
    const int length = static_cast<int>(std::char_traits<wchar_t>::length(wide));
    if (length == 0) return {};
    // The first call only measures the UTF-8 size, and the second fills the string of that size.
    const int size = ::WideCharToMultiByte(CP_UTF8, 0, wide, length, nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<std::size_t>(size), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, wide, length, out.data(), size, nullptr, nullptr);
    return out;
}

} // namespace

std::vector<std::string> programArguments(int argc, char** argv) {
    int count = 0;
    LPWSTR* wide = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    // When the wide command line cannot be split, argv's own texts are used unchanged.
    if (!wide) return std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc);
    std::vector<std::string> out;
    // Starts at 1 to skip the program's name, as the argv path does.
    for (int i = 1; i < count; ++i)
        out.push_back(utf8Of(wide[i]));
    ::LocalFree(wide);
    return out;
}

#else

std::vector<std::string> programArguments(int argc, char** argv) {
    return std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc);
}

#endif

} // namespace kw::platform
