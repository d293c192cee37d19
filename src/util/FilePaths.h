#pragma once

#include <cstdio>
#include <filesystem>
#include <string>

namespace kw::util {

// The program keeps paths as UTF-8 text. The system's file functions take std::filesystem::path,
// and on Windows a path made straight from a std::string (or turned back with .string()) is read in
// the code page of the C library, not as UTF-8: a name with an umlaut would name another file, or
// none. Every conversion between the two goes through pathOf and textOf.
std::filesystem::path pathOf(const std::string& utf8);
std::string textOf(const std::filesystem::path& path);
// std::fopen for a path in UTF-8; nullptr (with errno set) when it cannot be opened.
std::FILE* openFile(const std::string& utf8Path, const char* mode);
// Copies a file as std::filesystem::copy_file does (the copy is written now and gets the time of
// now), replacing `to` when `overwrite`. MinGW's copy_file refuses every replacement on Windows: it
// takes two files of one drive for the same file.
bool copyFile(const std::string& from, const std::string& to, bool overwrite, std::error_code& ec);
// True when both paths name the same file or folder: one object for the system, or the same path
// once made absolute and normal (on Windows without regard to separator or case). MinGW's
// std::filesystem::equivalent cannot compare folders on Windows.
bool samePath(const std::string& a, const std::string& b);

// True for the path of an existing file (not a folder); false for an empty path.
bool fileExists(const std::string& path);
// The last part of a path, the file name: "C:/Regatten/Kiel.r47" gives "Kiel.r47".
std::string fileNameOf(const std::string& path);
// The folder part of a path without a trailing separator; empty for a bare file name.
std::string folderOf(const std::string& path);
// The folder to look into for the files beside a path: its folder part, "." for a bare file name.
std::string folderOrCurrentOf(const std::string& path);
// The folder part of a path with a trailing separator; empty for a bare file name.
std::string folderWithSeparatorOf(const std::string& path);

} // namespace kw::util
