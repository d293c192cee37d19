#pragma once

// Waiting until written data are on the disk, not only in the system's cache: a file's contents, and
// a folder's list of names after files in it were created, renamed or removed. Each returns false
// when the system reports a failure.

#include <cstdio>
#include <string>

namespace kw::platform {

// Flushes the stream and waits until its file is on the disk.
bool syncStream(std::FILE* file);
// Waits until the file of that name is on the disk.
bool syncFile(const std::string& path);
// Waits until the names in the folder are on the disk (a no-op where the system has no such step).
bool syncFolder(const std::string& folder);

} // namespace kw::platform
