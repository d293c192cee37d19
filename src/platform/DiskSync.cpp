/*
 * Forces written data onto the disk: a stream is flushed from its C library buffer and then
 * committed, a path is opened and synced, and a folder is synced so its entries last.
 */
#include "platform/DiskSync.h"

#ifdef _WIN32
#include "platform/WindowsPaths.h"

#include <io.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

namespace kw::platform {

bool syncStream(std::FILE* file) {
    if (std::fflush(file) != 0) return false;
#ifdef _WIN32
    return ::_commit(::_fileno(file)) == 0;
#else
    return ::fsync(::fileno(file)) == 0;
#endif
}

bool syncFile(const std::string& path) {
#ifdef _WIN32
    std::FILE* f = ::_wfopen(widePath(path).c_str(), L"r+b");
    if (!f) return false;
    bool ok = syncStream(f);
    // The file is closed even when the sync failed; either failure gives false.
    return std::fclose(f) == 0 && ok;
#else
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    bool ok = ::fsync(fd) == 0;
    return ::close(fd) == 0 && ok;
#endif
}

bool syncFolder(const std::string& folder) {
#ifdef _WIN32
    (void)folder;
    return true;
#else
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    bool ok = ::fsync(fd) == 0;
    return ::close(fd) == 0 && ok;
#endif
}

} // namespace kw::platform
