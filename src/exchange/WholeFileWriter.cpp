/*
 * Writes a byte string to a path in one step, through a temporary sibling file and a rename, and
 * reports each failure as a German message in `reason`.
 */
#include "exchange/WholeFileWriter.h"

#include "util/FilePaths.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace kw::exchange {

namespace fs = std::filesystem;

bool writeWholeFile(const std::string& path, std::string_view bytes, std::string& reason) {
    const fs::path target = util::pathOf(path);
    std::error_code ec;
    if (fs::is_directory(target, ec)) {
        reason = "Der Name gehört zu einem Ordner.";
        return false;
    }
    // A bare file name has no parent path, so its folder is the current directory.
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    if (!fs::is_directory(folder, ec)) {
        reason = "Der Ordner " + util::textOf(folder) + " existiert nicht.";
        return false;
    }
    fs::path temporary = target;
    temporary += ".tmp~";
    {
        // errno is cleared first so that strerror only reports an error set while opening the
        // temporary file.
        errno = 0;
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out) {
            reason = errno != 0 ? std::strerror(errno) : "Die Datei kann nicht angelegt werden.";
            return false;
        }
        out.write(bytes.data(), std::streamsize(bytes.size()));
        out.close();
        if (!out) {
            reason = "Die Datei konnte nicht vollständig geschrieben werden.";
            fs::remove(temporary, ec);
            return false;
        }
    }
    // The rename replaces the target only after the close succeeded; a failed rename removes the
    // temporary file again.
    fs::rename(temporary, target, ec);
    if (ec) {
        reason = ec.message();
        std::error_code ignored;
        fs::remove(temporary, ignored);
        return false;
    }
    return true;
}

} // namespace kw::exchange
