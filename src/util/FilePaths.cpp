#include "util/FilePaths.h"

#include <filesystem>

namespace kw::util {

namespace fs = std::filesystem;

bool fileExists(const std::string& path) {
    std::error_code ec;
    return !path.empty() && fs::is_regular_file(path, ec);
}

std::string fileNameOf(const std::string& path) {
    return fs::path(path).filename().string();
}

std::string folderOf(const std::string& path) {
    return fs::path(path).parent_path().string();
}

std::string folderWithSeparatorOf(const std::string& path) {
    const fs::path parent = fs::path(path).parent_path();
    if (parent.empty()) return {};
    std::string folder = parent.string();
    if (folder.back() != fs::path::preferred_separator) folder += fs::path::preferred_separator;
    return folder;
}

} // namespace kw::util
