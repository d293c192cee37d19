/*
 * Finds the system's number for the file under a name. On Windows it is the file index, read
 * through a handle opened only to read attributes. Elsewhere it is the inode from stat. Any
 * failure to open or query the file gives 0.
 */
#include "platform/FileIdentity.h"

#ifdef _WIN32
#include "platform/WindowsPaths.h"

#include <windows.h>
#else
#include <sys/stat.h>
#endif

namespace kw::platform {

std::uint64_t fileIdentity(const std::string& path) {
#ifdef _WIN32
    HANDLE file = ::CreateFileW(widePath(path).c_str(), FILE_READ_ATTRIBUTES,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE) return 0;
    BY_HANDLE_FILE_INFORMATION info{};
    const bool ok = ::GetFileInformationByHandle(file, &info);
    ::CloseHandle(file);
    if (!ok) return 0;
    // The index comes in two 32-bit halves, and the high half fills the upper bits.
    return (static_cast<std::uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow;
#else
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return 0;
    return static_cast<std::uint64_t>(info.st_ino);
#endif
}

} // namespace kw::platform
