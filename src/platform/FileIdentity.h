#pragma once

#include <cstdint>
#include <string>

namespace kw::platform {

// Which file stands under a name: the number the system gives each file (its inode; on Windows its
// file index), which a file put in its place under the same name does not have. It tells a replaced
// file apart also where the size stays and the file time is kept in whole seconds (MinGW's standard
// library reads it so). 0 when there is no such file.
std::uint64_t fileIdentity(const std::string& path);

} // namespace kw::platform
