/*
 * Enforces the 250-character limit on remark and note memos, warning once as the limit is reached.
 */
#include "entry/MemoLimit.h"

#include "platform/MessageBox.h"
#include "util/Utf8.h"

namespace kw::entry {

std::string MemoLimit::remarkMessage() {
    return "Sie haben für diese Bemerkung 250 Zeichen eingegeben.\rDies ist leider die maximal mögliche "
           "Anzahl!";
}

std::string MemoLimit::noteMessage() {
    return "Sie haben für diesen Hinweis 250 Zeichen eingegeben.\rDies ist leider die maximal mögliche "
           "Anzahl!";
}

std::string MemoLimit::checkChange(const std::string& before, const std::string& text,
                                   const std::string& message, platform::MessageBox& messages) {
    const auto limit = std::size_t(kMaxCharacters);
    // Characters are counted with util::characterCount, not as bytes.
    if (util::characterCount(text) < limit) return text;
    // The warning shows only when the text before was under the limit. Example: going from 249 to
    // 250 warns; typing on at 250 does not warn again.
    if (util::characterCount(before) < limit) messages.warning(message);
    return util::cutToCharacters(text, std::size_t(kMaxCharacters));
}

} // namespace kw::entry
