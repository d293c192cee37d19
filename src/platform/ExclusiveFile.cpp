#include "platform/ExclusiveFile.h"

#include "platform/DiskSync.h"

#ifdef _WIN32
#include "platform/WindowsPaths.h"

#include <windows.h>
#else
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>
#endif

namespace kw::platform {

#ifdef _WIN32

CreateResult createExclusive(const std::string& path, const std::string& text) {
    HANDLE file = ::CreateFileW(widePath(path).c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr,
                                CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return ::GetLastError() == ERROR_FILE_EXISTS ? CreateResult::Exists : CreateResult::Failed;
    DWORD written = 0;
    bool ok = ::WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr) &&
              written == text.size() && ::FlushFileBuffers(file);
    ::CloseHandle(file);
    if (!ok) {
        ::DeleteFileW(widePath(path).c_str());
        return CreateResult::Failed;
    }
    return CreateResult::Created;
}

#else

namespace {

bool writeAll(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return ::fsync(fd) == 0;
}

// Writes the whole file under `path` with O_EXCL: Exists when the name is taken.
CreateResult createAndWrite(const std::string& path, const std::string& text, bool exclusive) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | (exclusive ? O_EXCL : O_TRUNC), 0644);
    if (fd < 0) return errno == EEXIST ? CreateResult::Exists : CreateResult::Failed;
    bool ok = writeAll(fd, text);
    ok = ::close(fd) == 0 && ok;
    if (!ok) {
        ::unlink(path.c_str());
        return CreateResult::Failed;
    }
    return CreateResult::Created;
}

} // namespace

CreateResult createExclusive(const std::string& path, const std::string& text) {
    // The temporary name ends in ".kwtmp" and digits: a file left by a program killed here is one of
    // the temporary files the group removes before it is opened.
    const std::string temporary = path + ".kwtmp" + std::to_string(::getpid());
    for (int attempt = 0; attempt < 20; ++attempt) {
        CreateResult written = createAndWrite(temporary, text, false);
        if (written != CreateResult::Created) return written;
        int linked = ::link(temporary.c_str(), path.c_str());
        int error = errno;
        ::unlink(temporary.c_str());
        if (linked == 0) {
            std::size_t slash = path.find_last_of('/');
            syncFolder(slash == std::string::npos ? std::string() : path.substr(0, slash));
            return CreateResult::Created;
        }
        if (error == EEXIST) return CreateResult::Exists;
        // Removed under us by another program cleaning the group's temporary files: write it again.
        if (error == ENOENT) continue;
        if (error == EPERM || error == ENOTSUP || error == EOPNOTSUPP || error == ENOSYS || error == EMLINK)
            return createAndWrite(path, text, true);
        return CreateResult::Failed;
    }
    return CreateResult::Failed;
}

#endif

} // namespace kw::platform
