/*
 * Writes UTF-8 text to a stream, converted to Windows-1252 when chosen, and writeLine ends each
 * line with CR LF.
 */
#include "util/CrLfWriter.h"

#include "util/Windows1252.h"

#include <string>

namespace kw::util {

CrLfWriter::CrLfWriter(std::ostream& out, TextEncoding encoding) : out_(out), encoding_(encoding) {}

CrLfWriter& CrLfWriter::write(std::string_view text) {
    if (encoding_ == TextEncoding::Windows1252) {
        const std::string bytes = utf8ToWindows1252(text);
        out_.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    } else {
        out_.write(text.data(), static_cast<std::streamsize>(text.size()));
    }
    return *this;
}

CrLfWriter& CrLfWriter::writeLine(std::string_view text) {
    write(text);
    // The line end skips conversion, since both encodings write the same two bytes.
    out_.write("\r\n", 2);
    return *this;
}

} // namespace kw::util
