/*
 * Converts between the program's UTF-8 path text and std::filesystem::path, and opens and copies
 * files through those paths. On Windows the conversion goes through char8_t text and the calls use
 * wide-character system functions; elsewhere the bytes pass straight through. Every helper below
 * builds its paths with pathOf and turns results back with textOf.
 */
#include "util/FilePaths.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace kw::util {

namespace fs = std::filesystem;

#ifdef _WIN32

fs::path pathOf(const std::string& utf8) {
    // The char8_t constructor reads the bytes as UTF-8. When that conversion throws, the narrow
    // constructor is used instead.
    try {
        return fs::path(std::u8string(utf8.begin(), utf8.end()));
    } catch (const std::exception&) {
        // Not UTF-8 (a name from an old file in the Windows code page): read it as the system does.
        return fs::path(utf8);
    }
}

std::string textOf(const fs::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

std::FILE* openFile(const std::string& utf8Path, const char* mode) {
    // Widens each byte of the mode on its own, which is enough for ASCII modes such as "rb".
    const std::wstring wideMode(mode, mode + std::char_traits<char>::length(mode));
    return ::_wfopen(pathOf(utf8Path).c_str(), wideMode.c_str());
}

#else

fs::path pathOf(const std::string& utf8) {
    return fs::path(utf8);
}

std::string textOf(const fs::path& path) {
    return path.string();
}

std::FILE* openFile(const std::string& utf8Path, const char* mode) {
    return std::fopen(utf8Path.c_str(), mode);
}

#endif

bool copyFile(const std::string& from, const std::string& to, bool overwrite, std::error_code& ec) {
    ec.clear();
#ifdef _WIN32
    const fs::path source = pathOf(from), target = pathOf(to);
    // A folder or a missing source is refused before copying. When the query itself did not fail,
    // the error is set to invalid_argument.
    if (!fs::is_regular_file(source, ec)) {
        if (!ec) ec = std::make_error_code(std::errc::invalid_argument);
        return false;
    }
    // The third argument of CopyFileW means fail-if-exists, so it is FALSE only when replacing is
    // asked for. An existing target is reported as errc::file_exists.
    if (!::CopyFileW(source.c_str(), target.c_str(), overwrite ? FALSE : TRUE)) {
        const DWORD error = ::GetLastError();
        ec = error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS
                 ? std::make_error_code(std::errc::file_exists)
                 : std::error_code(static_cast<int>(error), std::system_category());
        return false;
    }
    // Windows keeps the time of the original; a copy here is new, as on every other system.
    fs::last_write_time(target, fs::file_time_type::clock::now(), ec);
    // A failed change of the time is dropped, so a copy that was written still returns true.
    ec.clear();
    return true;
#else
    // copy_file gives false both on an error and when it skips the copy, so both results are
    // checked.
    return fs::copy_file(pathOf(from), pathOf(to),
                         overwrite ? fs::copy_options::overwrite_existing : fs::copy_options::none, ec) &&
           !ec;
#endif
}

bool samePath(const std::string& a, const std::string& b) {
    // An empty path never equals another path, not even another empty one.
    if (a.empty() || b.empty()) return false;
    std::error_code ec;
    // equivalent only answers for paths that exist; otherwise, or on an error, the paths are
    // compared as text.
    if (fs::equivalent(pathOf(a), pathOf(b), ec) && !ec) return true;
    const auto normal = [](const std::string& path) {
        std::error_code ignored;
        fs::path p = fs::absolute(pathOf(path), ignored).lexically_normal();
        std::string text = textOf(p.make_preferred());
        const char separator = static_cast<char>(fs::path::preferred_separator);
        // Trailing separators are dropped, except a lone root or the one after a drive colon.
        // "C:/Regatten/" becomes "C:\Regatten", while "C:\" stays as it is.
        while (text.size() > 1 && text.back() == separator && text[text.size() - 2] != ':')
            text.pop_back();
#ifdef _WIN32
        // Only ASCII letters are uppercased, so "c:\regatten" and "C:/Regatten/" both end as
        // "C:\REGATTEN". Other letters must match in case.
        for (char& c : text)
            if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
#endif
        return text;
    };
    return normal(a) == normal(b);
}

bool fileExists(const std::string& path) {
    std::error_code ec;
    return !path.empty() && fs::is_regular_file(pathOf(path), ec);
}

std::string fileNameOf(const std::string& path) {
    return textOf(pathOf(path).filename());
}

std::string folderOf(const std::string& path) {
    return textOf(pathOf(path).parent_path());
}

std::string folderOrCurrentOf(const std::string& path) {
    const std::string folder = folderOf(path);
    return folder.empty() ? std::string(".") : folder;
}

std::string folderWithSeparatorOf(const std::string& path) {
    const fs::path parent = pathOf(path).parent_path();
    if (parent.empty()) return {};
    std::string folder = textOf(parent);
    // A root such as "/" already ends in a separator and comes back unchanged.
    if (folder.back() == '/' || folder.back() == static_cast<char>(fs::path::preferred_separator)) return folder;
    // The separator the path itself has after the folder.
    const char next = folder.size() < path.size() ? path[folder.size()] : '/';
    return folder + (next == static_cast<char>(fs::path::preferred_separator) ? next : '/');
}

} // namespace kw::util
