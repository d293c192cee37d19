#pragma once

#include <string>

namespace kw::lists {

enum class PictureKind { None, Bmp, Png, Jpeg };

// The kind of a picture file, read from its first bytes (not its name); None when the file is
// missing, unreadable or no picture of these kinds.
PictureKind pictureKindOf(const std::string& path);

} // namespace kw::lists
