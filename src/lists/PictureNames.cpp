/*
 * Splits and rebuilds the stored "," logo ";" advert text; each setter rebuilds the whole text
 * around the part it keeps.
 */
#include "lists/PictureNames.h"

namespace kw::lists {

std::string PictureNames::logo() const {
    const std::size_t comma = text_.find(',');
    const std::size_t semicolon = text_.find(';');
    // Without a comma the logo starts at 0; with ";" before "," (as in "a;b,c") end is at most
    // start and the logo is empty.
    const std::size_t start = comma == std::string::npos ? 0 : comma + 1;
    const std::size_t end = semicolon == std::string::npos ? text_.size() : semicolon;
    return end > start ? text_.substr(start, end - start) : std::string();
}

std::string PictureNames::advert() const {
    const std::size_t semicolon = text_.find(';');
    return semicolon == std::string::npos ? std::string() : text_.substr(semicolon + 1);
}

void PictureNames::setLogo(const std::string& name) {
    // The advert is read before text_ is replaced, so it survives.
    text_ = "," + name + ";" + advert();
}

void PictureNames::setAdvert(const std::string& name) {
    text_ = "," + logo() + ";" + name;
}

std::string PictureNames::fileName(const std::string& name) {
    return name.empty() ? name : name + kExtension;
}

} // namespace kw::lists
