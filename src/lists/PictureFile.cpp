/*
 * Tells a picture's format from its first bytes, so a misnamed file is still recognised by its
 * content.
 */
#include "lists/PictureFile.h"

#include "util/FilePaths.h"

#include <array>
#include <fstream>

namespace kw::lists {

PictureKind pictureKindOf(const std::string& path) {
    if (path.empty()) return PictureKind::None;
    // A missing file leaves the stream failed, so the read gets no bytes and the result is None.
    std::ifstream in(util::pathOf(path), std::ios::binary);
    std::array<unsigned char, 8> head{};
    in.read(reinterpret_cast<char*>(head.data()), head.size());
    // Counts the bytes actually read, so a file shorter than a signature cannot match it; a
    // one-byte file holding 'B' gives None.
    const std::streamsize n = in.gcount();
    if (n >= 2 && head[0] == 'B' && head[1] == 'M') return PictureKind::Bmp;
    if (n >= 4 && head[0] == 0x89 && head[1] == 'P' && head[2] == 'N' && head[3] == 'G')
        return PictureKind::Png;
    if (n >= 3 && head[0] == 0xFF && head[1] == 0xD8 && head[2] == 0xFF) return PictureKind::Jpeg;
    return PictureKind::None;
}

} // namespace kw::lists
