/*
 * Creates a new folder under a random name and removes it with all its contents when the object
 * ends. An empty path means no folder could be made.
 */
#include "cli/TempFolder.h"

#include "util/FilePaths.h"

#include <filesystem>
#include <random>

namespace kw::cli {

namespace {

std::string newFolderIn(const std::filesystem::path& base, const std::string& prefix) {
    std::error_code ec;
    std::random_device random;
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::filesystem::path candidate = base / (prefix + std::to_string(random()));
        // create_directory is false when the name already exists, so a clash just tries another
        // name. After 100 failures the path stays empty.
        if (std::filesystem::create_directory(candidate, ec)) return util::textOf(candidate);
    }
    return {};
}

} // namespace

TempFolder::TempFolder(const std::string& inside) {
    path_ = newFolderIn(util::pathOf(inside), ".kielwasser-cli-");
}

TempFolder::TempFolder() {
    std::error_code ec;
    std::filesystem::path base = std::filesystem::temp_directory_path(ec);
    if (ec) return;
    path_ = newFolderIn(base, "kielwasser-cli-");
}

TempFolder::~TempFolder() {
    if (path_.empty()) return;
    std::error_code ec;
    // The error-code form is used so that the destructor does not throw.
    std::filesystem::remove_all(util::pathOf(path_), ec);
}

} // namespace kw::cli
