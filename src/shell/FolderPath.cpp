/*
 * Appends separators to folder names and compares or moves "X:" paths by their first two
 * characters.
 */
#include "shell/FolderPath.h"

#include <filesystem>

namespace kw::shell::folder_path {

namespace {
bool isSeparator(char c) {
    // A backslash counts only where the platform prefers it. Elsewhere only '/' ends a folder.
    return c == '/' || (std::filesystem::path::preferred_separator == '\\' && c == '\\');
}
} // namespace

std::string withSeparator(std::string folder) {
    // An empty folder becomes the bare separator.
    if (folder.empty() || !isSeparator(folder.back()))
        folder += static_cast<char>(std::filesystem::path::preferred_separator);
    return folder;
}

std::optional<char> driveLetter(std::string_view path) {
    const bool letter =
        path.size() >= 2 && ((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z'));
    if (letter && path[1] == ':') return path[0];
    return std::nullopt;
}

bool samePathApartFromDrive(std::string_view a, std::string_view b) {
    // Dropping the first character compares from the colon on, so "C:\a" and "D:\a" match.
    if (driveLetter(a) && driveLetter(b)) return a.substr(1) == b.substr(1);
    return a == b;
}

std::string onDrive(std::string path, std::optional<char> drive) {
    if (drive && driveLetter(path)) path[0] = *drive;
    return path;
}

} // namespace kw::shell::folder_path
