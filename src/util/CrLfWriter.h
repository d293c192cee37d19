#pragma once

#include <ostream>
#include <string_view>

namespace kw::util {

// The byte encoding a text file is written in.
enum class TextEncoding { Utf8, Windows1252 };

// Writes text files line by line with "\r\n" line ends, the form of every text file the program hands
// out. Text is given in UTF-8 and written in the chosen encoding (characters without a Windows-1252
// byte become "?"). Writes to any std::ostream, so the same code writes files and, in tests, memory.
class CrLfWriter {
public:
    explicit CrLfWriter(std::ostream& out, TextEncoding encoding = TextEncoding::Windows1252);

    // Writes the text without a line end.
    CrLfWriter& write(std::string_view text);
    // Writes the text followed by "\r\n".
    CrLfWriter& writeLine(std::string_view text = {});

    // True while every write so far has reached the stream.
    bool ok() const { return static_cast<bool>(out_); }

private:
    std::ostream& out_;
    TextEncoding encoding_;
};

} // namespace kw::util
