/*
 * Classifies the bytes of outside text files: it tests single bytes for control characters,
 * rejects whole inputs that hold a NUL byte or mostly stray control characters, and replaces
 * control characters with blanks.
 */
#include "util/TextBytes.h"

namespace kw::util {

bool isControlCharacter(char c) {
    const auto b = static_cast<unsigned char>(c);
    return b < 0x20 || b == 0x7F;
}

bool isPlainlyNotText(std::string_view bytes) {
    std::size_t stray = 0;
    for (char c : bytes) {
        if (c == '\0') return true;
        if (isControlCharacter(c) && c != '\t' && c != '\r' && c != '\n' && c != '\f' && c != '\x1A') ++stray;
    }
    // Strictly more than half must be stray, so 3 stray bytes of 6 still count as text, while 4 of
    // 7 do not.
    return stray * 2 > bytes.size();
}

std::string controlCharactersAsBlanks(std::string_view text, int* replaced) {
    std::string out(text);
    int count = 0;
    for (char& c : out)
        if (isControlCharacter(c)) {
            c = ' ';
            ++count;
        }
    if (replaced) *replaced = count;
    return out;
}

} // namespace kw::util
