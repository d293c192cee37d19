#include "exchange/ExchangeReader.h"

#include "util/Utf8.h"
#include "util/Windows1252.h"

namespace kw::exchange {

namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

bool hasNonAscii(std::string_view bytes) {
    for (unsigned char c : bytes)
        if (c >= 0x80) return true;
    return false;
}

// Calls f for every physical line; a line ends with CR LF, LF or a lone CR.
template <typename F> void forEachLine(std::string_view bytes, F&& f) {
    std::size_t start = 0;
    int number = 0;
    while (start < bytes.size()) {
        std::size_t end = bytes.find_first_of("\r\n", start);
        if (end == std::string_view::npos) end = bytes.size();
        f(bytes.substr(start, end - start), ++number);
        if (end < bytes.size() && bytes[end] == '\r' && end + 1 < bytes.size() && bytes[end + 1] == '\n')
            ++end;
        start = end + 1;
    }
}

ReadOutcome failure(int errorNumber, int line, std::string detail, int records) {
    return ReadOutcome{false, errorNumber, line, std::move(detail), records};
}

} // namespace

ReadOutcome ExchangeReader::read(std::string_view bytes, ExchangeTarget& target) const {
    if (bytes.starts_with(kUtf8Mark)) bytes.remove_prefix(kUtf8Mark.size());
    int records = 0;
    ExchangeLineReader reader(codec_, [&](ParsedRecord&& record) {
        try {
            target.store(record);
        } catch (const ExchangeReadError&) {
            throw;
        } catch (const std::exception& e) {
            throw ExchangeReadError(record.section, record.line, {},
                                    "line " + std::to_string(record.line) + ": " + e.what());
        }
        ++records;
    });
    reader.refuseNonAscii(hasNonAscii(bytes) && util::isValidUtf8(bytes));
    try {
        forEachLine(bytes, [&](std::string_view raw, int number) {
            reader.line(util::windows1252ToUtf8(raw), number);
        });
        reader.finish();
    } catch (const ExchangeReadError& e) {
        return failure(sectionLayout(e.section()).importErrorNumber, e.line(), e.what(), records);
    }
    if (!reader.sawSectionLine())
        return failure(kImportErrorNumber, 0, "not a regatta exchange file", records);
    return ReadOutcome{true, 0, 0, {}, records};
}

} // namespace kw::exchange
