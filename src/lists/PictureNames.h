#pragma once

#include <string>

namespace kw::lists {

// The names of the two pictures of the printed lists as the Regatta record keeps them in GrafikName:
// "," + logo name + ";" + advert name, both without the extension ".bmp". The options dialog edits a
// working copy of it, which a new regatta starts as ",;".
class PictureNames {
public:
    static constexpr const char* kEmpty = ",;";
    static constexpr const char* kExtension = ".bmp";
    // The longest file name (with extension) a picture may have, so that both fit the field.
    static constexpr std::size_t kMaxFileNameLength = 18;

    PictureNames() = default;
    explicit PictureNames(const std::string& stored) { set(stored); }

    // An empty stored text reads as ",;".
    void set(const std::string& stored) { text_ = stored.empty() ? kEmpty : stored; }
    void reset() { text_ = kEmpty; }
    const std::string& text() const { return text_; }

    // The text between the first "," and the first ";".
    std::string logo() const;
    // The text after the first ";".
    std::string advert() const;
    void setLogo(const std::string& name);
    void setAdvert(const std::string& name);

    // The file name of a picture name: name + ".bmp"; empty for an empty name.
    static std::string fileName(const std::string& name);

private:
    std::string text_ = kEmpty;
};

} // namespace kw::lists
