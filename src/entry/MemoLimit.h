#pragma once

#include <string>

namespace kw::platform {
class MessageBox;
}

namespace kw::entry {

// The remarks of the regatta, a race and a class hold at most 250 characters. When a change brings a
// memo's text to 250 characters the operator is told once that no more fit; the memo then takes no
// further characters (its field width cuts them).
class MemoLimit {
public:
    static constexpr int kMaxCharacters = 250;
    static std::string remarkMessage(); // regatta and race remarks ("Bemerkung")
    static std::string noteMessage();   // the class note ("Hinweis")

    // A memo's text changed from `before` to `text`: shows the warning when the change brought it to
    // 250 characters (or beyond, by pasting). Returns the text cut to 250 characters.
    static std::string checkChange(const std::string& before, const std::string& text,
                                   const std::string& message, platform::MessageBox& messages);
};

} // namespace kw::entry
