#pragma once

// Creating a small file only if no file of that name exists, in one step that no other program can
// also win: the lock file of a regatta. Where the file system allows, the complete file is written
// under a temporary name and linked into place, so nobody ever sees it without its text; elsewhere
// (file systems without links, such as those of many USB sticks) it is created exclusively and then
// written, and a reader may briefly find it empty.
//
//   switch (platform::createExclusive(path, text)) { case CreateResult::Created: ... }

#include <string>

namespace kw::platform {

enum class CreateResult {
    Created, // the file is there with the text, made by this call
    Exists,  // a file of that name was there already; nothing was written
    Failed,  // the file could not be written (no room, no permission); nothing is left of it
};

CreateResult createExclusive(const std::string& path, const std::string& text);

} // namespace kw::platform
