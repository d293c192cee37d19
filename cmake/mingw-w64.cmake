# Cross-building for 64-bit Windows with Debian's MinGW-w64 (posix thread model).
#   cmake -S . -B build/win64 -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake
# The libraries built for Windows (SQLite, zlib, libxlsxwriter, GoogleTest, Qt) live in one folder
# outside the repository, made by scripts/windows/toolchain: KW_WIN64_PREFIX, from the cache, the
# environment, or ~/.cache/kielwasser-win64. Programs built here run under Wine through
# scripts/windows/wine-run (the emulator of ctest and of the test discovery).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(KW_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${KW_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${KW_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${KW_MINGW_TRIPLE}-windres)

if(NOT KW_WIN64_PREFIX)
    if(DEFINED ENV{KW_WIN64_PREFIX})
        set(KW_WIN64_PREFIX "$ENV{KW_WIN64_PREFIX}")
    else()
        set(KW_WIN64_PREFIX "$ENV{HOME}/.cache/kielwasser-win64")
    endif()
endif()
set(KW_WIN64_PREFIX "${KW_WIN64_PREFIX}" CACHE PATH "Libraries built for Windows (scripts/windows/toolchain)")
# try_compile projects read this file again: hand the folder on to them.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES KW_WIN64_PREFIX)

set(CMAKE_FIND_ROOT_PATH /usr/${KW_MINGW_TRIPLE} ${KW_WIN64_PREFIX} ${KW_WIN64_PREFIX}/qt6)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# pkg-config answers from the Windows libraries only, never from the machine's own.
set(ENV{PKG_CONFIG_LIBDIR} "${KW_WIN64_PREFIX}/lib/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")
set(ENV{PKG_CONFIG_SYSROOT_DIR} "")

get_filename_component(_kw_repo "${CMAKE_CURRENT_LIST_DIR}/.." ABSOLUTE)
set(CMAKE_CROSSCOMPILING_EMULATOR "${_kw_repo}/scripts/windows/wine-run")
