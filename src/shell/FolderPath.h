#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kw::shell {

// Folder names as the program keeps them: always with a trailing separator, so a file name can be
// appended directly. A path "X:..." carries a drive letter; the rules for a program that moved to
// another drive apply only to such paths and leave every other path as it is.
namespace folder_path {

// The folder with a trailing separator (the platform's separator, unless it already ends in one).
std::string withSeparator(std::string folder);

// The drive letter of "X:..." paths, nothing for any other path.
std::optional<char> driveLetter(std::string_view path);

// Two folders are the same path apart from the drive when both carry a drive letter and are equal
// after it; without drive letters they must be equal.
bool samePathApartFromDrive(std::string_view a, std::string_view b);

// The path moved to another drive: its drive letter replaced, when it has one.
std::string onDrive(std::string path, std::optional<char> drive);

} // namespace folder_path
} // namespace kw::shell
