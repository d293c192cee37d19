#pragma once

// Windows only: the wide form of a UTF-8 path, as the system's file functions take it.

#ifdef _WIN32

#include <string>
#include <windows.h>

namespace kw::platform {

inline std::wstring widePath(const std::string& utf8) {
    if (utf8.empty()) return {};
    int size = ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), static_cast<int>(utf8.size()),
                                     nullptr, 0);
    // Not UTF-8 (a name in the Windows code page): read it as the system does.
    const UINT codePage = size > 0 ? CP_UTF8 : CP_ACP;
    const DWORD flags = size > 0 ? MB_ERR_INVALID_CHARS : 0;
    if (size <= 0)
        size = ::MultiByteToWideChar(codePage, flags, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(size), L'\0');
    ::MultiByteToWideChar(codePage, flags, utf8.data(), static_cast<int>(utf8.size()), wide.data(), size);
    return wide;
}

} // namespace kw::platform

#endif
