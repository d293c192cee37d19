/*
 * Derives exchange file names from a regatta file name and from the name chosen for saving.
 */
#include "exchange/ExchangeFileName.h"

#include "util/FilePaths.h"

#include <filesystem>

namespace kw::exchange {

std::string proposedExchangeName(const std::string& regattaFile) {
    std::filesystem::path path = util::pathOf(regattaFile);
    path.replace_extension(".csv");
    return util::textOf(path);
}

std::string versionedExchangeName(const std::string& chosen) {
    std::string out = chosen;
    // A name of fewer than four characters gets the mark in front: "ab" becomes "_V4.7ab".
    out.insert(chosen.size() >= 4 ? chosen.size() - 4 : 0, "_V4.7");
    return out;
}

} // namespace kw::exchange
