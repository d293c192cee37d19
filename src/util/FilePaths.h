#pragma once

#include <string>

namespace kw::util {

// True for the path of an existing file (not a folder); false for an empty path.
bool fileExists(const std::string& path);
// The last part of a path, the file name: "C:/Regatten/Kiel.r47" gives "Kiel.r47".
std::string fileNameOf(const std::string& path);
// The folder part of a path without a trailing separator; empty for a bare file name.
std::string folderOf(const std::string& path);
// The folder part of a path with a trailing separator; empty for a bare file name.
std::string folderWithSeparatorOf(const std::string& path);

} // namespace kw::util
