/*
 * Copies a file by writing its bytes under a numbered temporary name beside the target and
 * renaming that over the target. It removes the temporary when any step fails, and keeps the
 * system's reason for the first failing step in lastError_. Opening for reading and the byte copy
 * are virtual steps that copy() goes through, so a subclass can make either one fail.
 */
#include "store/FileCopier.h"

#include "platform/DiskSync.h"
#include "platform/Processes.h"
#include "store/TableLayout.h"
#include "util/FilePaths.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace kw::store {

namespace {
// The counter is shared by every copier in the process, so two copies to one target at once get
// different names, e.g. x.kwtmp0 and x.kwtmp1.
std::string temporaryNameFor(const std::string& target) {
    static std::atomic<unsigned> counter{0};
    return target + ".kwtmp" + std::to_string(counter++);
}

} // namespace

std::FILE* FileCopier::openToRead(const std::string& path) const {
    return util::openFile(path, "rb");
}

bool FileCopier::readable(const std::string& path) const {
    std::FILE* in = openToRead(path);
    if (!in) return false;
    std::fclose(in);
    return true;
}

bool FileCopier::canWriteIn(const std::string& folder) const {
    // Each probe has a name of its own: two programs opening regattas of one folder at the same
    // moment must not meet at one probe (on Windows a probe that the other program is removing
    // cannot be opened, and the folder would count as write-protected).
    static std::atomic<unsigned> counter{0};
    const std::string probe = util::textOf(util::pathOf(folder.empty() ? "." : folder) /
                                           ".kielwasser-schreibprobe") +
                              std::to_string(platform::systemProcesses().currentId()) + "-" +
                              std::to_string(counter++);
    // Append mode creates the probe without truncating a file of that name; whether removing it
    // afterwards works does not change the result.
    std::FILE* out = util::openFile(probe, "ab");
    if (!out) return false;
    std::fclose(out);
    std::error_code ec;
    fs::remove(util::pathOf(probe), ec);
    return true;
}

bool FileCopier::copyBytes(const std::string& from, const std::string& to, bool syncToDisk) {
    // The first failing step's reason is kept.
    int failure = 0;
    // failed() keeps only the first errno and returns false, so it can end a chain such as
    // fflush(out) == 0 || failed().
    const auto failed = [&failure] {
        if (failure == 0) failure = errno;
        return false;
    };
    const auto reason = [this, &failure] {
        if (failure != 0) lastError_ = std::generic_category().message(failure);
        return false;
    };
    // Cleared so that a step failing without setting errno leaves failure at 0 and lastError_
    // empty.
    errno = 0;
    std::FILE* in = openToRead(from);
    if (!in) {
        failed();
        return reason();
    }
    std::FILE* out = util::openFile(to, "wb");
    if (!out) {
        failed();
        std::fclose(in);
        return reason();
    }
    char buffer[1 << 16];
    bool ok = true;
    for (;;) {
        std::size_t n = std::fread(buffer, 1, sizeof buffer, in);
        if (n > 0 && std::fwrite(buffer, 1, n, out) != n) {
            ok = failed();
            break;
        }
        // A short read means end of file or a read error; ferror tells them apart.
        if (n < sizeof buffer) {
            ok = !std::ferror(in) || failed();
            break;
        }
    }
    // The flush or sync, and the close below, stand before && ok, so they run even after a failed
    // write.
    ok = ((syncToDisk ? platform::syncStream(out) : std::fflush(out) == 0) || failed()) && ok;
    ok = (std::fclose(out) == 0 || failed()) && ok;
    std::fclose(in);
    return ok || reason();
}

bool FileCopier::copy(const std::string& from, const std::string& to, bool keepFileTime, bool syncToDisk) {
    std::error_code ec;
    lastError_.clear();
    // A missing or non-regular source fails with lastError_ left empty.
    if (!fs::is_regular_file(util::pathOf(from), ec)) return false;
    std::string temporary = temporaryNameFor(to);
    bool ok = false;
    try {
        ok = copyBytes(from, temporary, syncToDisk);
    } catch (...) {
        ok = false;
    }
    // Failing to read or set the time is ignored; the copy still counts.
    if (ok && keepFileTime) {
        auto time = fs::last_write_time(util::pathOf(from), ec);
        if (!ec) fs::last_write_time(util::pathOf(temporary), time, ec);
    }
    if (ok) {
        fs::rename(util::pathOf(temporary), util::pathOf(to), ec);
        ok = !ec;
        if (ec) lastError_ = ec.message();
    }
    if (!ok) fs::remove(util::pathOf(temporary), ec);
    return ok;
}

bool FileCopier::remove(const std::string& path) {
    std::error_code ec;
    fs::remove(util::pathOf(path), ec);
    return !fs::exists(util::pathOf(path), ec);
}

bool FileCopier::exists(const std::string& path) const {
    std::error_code ec;
    return fs::is_regular_file(util::pathOf(path), ec);
}

std::string FileCopier::resolve(const std::string& path) const {
    if (exists(path)) return path;
    const fs::path p = util::pathOf(path);
    fs::path folder = p.has_parent_path() ? p.parent_path() : fs::path(".");
    std::string wanted = upperAscii(util::textOf(p.filename()));
    std::error_code ec;
    // A folder that cannot be listed yields no entries, and path comes back unchanged; with
    // several case variants the first one listed wins.
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        if (upperAscii(util::textOf(entry.path().filename())) == wanted && entry.is_regular_file(ec))
            return util::textOf(p.has_parent_path() ? folder / entry.path().filename() : entry.path().filename());
    }
    return path;
}

} // namespace kw::store
