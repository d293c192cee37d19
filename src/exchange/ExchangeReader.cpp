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
        // A plain scan: find_first_of would look each byte up in the set of line ends.
        std::size_t end = start;
        while (end < bytes.size() && bytes[end] != '\r' && bytes[end] != '\n')
            ++end;
        f(bytes.substr(start, end - start), ++number);
        if (end < bytes.size() && bytes[end] == '\r' && end + 1 < bytes.size() && bytes[end + 1] == '\n')
            ++end;
        start = end + 1;
    }
}

ReadOutcome failure(int errorNumber, int line, std::string detail, int records, std::string message) {
    return ReadOutcome{false, errorNumber, line, std::move(detail), records, std::move(message)};
}

ReadOutcome failure(const ExchangeReadError& e, int records) {
    return failure(sectionLayout(e.section()).importErrorNumber, e.line(), e.what(), records,
                   e.message().empty() ? "Zeile " + std::to_string(e.line()) +
                                             ": Der Datensatz konnte nicht gespeichert werden."
                                       : e.message());
}

// Runs every line of the file through a line reader that hands its records to f.
template <typename F>
void readLines(std::string_view bytes, const ValueCodec& codec, bool refuseNonAscii, F&& f,
               bool& sawSection) {
    ExchangeLineReader reader(codec, std::forward<F>(f));
    reader.refuseNonAscii(refuseNonAscii);
    forEachLine(bytes,
                [&](std::string_view raw, int number) { reader.line(util::windows1252ToUtf8(raw), number); });
    reader.finish();
    sawSection = reader.sawSectionLine();
}

} // namespace

ReadOutcome ExchangeReader::read(std::string_view bytes, ExchangeTarget& target) const {
    if (bytes.starts_with(kUtf8Mark)) bytes.remove_prefix(kUtf8Mark.size());
    const bool refuseNonAscii = hasNonAscii(bytes) && util::isValidUtf8(bytes);
    bool sawSection = false;
    // First every record is read and checked; nothing is stored unless the whole file can be read.
    try {
        readLines(
            bytes, codec_, refuseNonAscii, [&](ParsedRecord&& record) { target.check(record); }, sawSection);
    } catch (const ExchangeReadError& e) {
        return failure(e, 0);
    }
    if (!sawSection)
        return failure(kImportErrorNumber, 0, "not a regatta exchange file", 0,
                       "Die Datei enthält keine Regattadaten (keine Zeile beginnt mit \"#Reg\", \"#Kla\", "
                       "\"#Seg\", \"#Crw\", \"#Er;\" oder \"#WfP\").");
    int records = 0;
    int lastLine = 0;
    try {
        readLines(
            bytes, codec_, refuseNonAscii,
            [&](ParsedRecord&& record) {
                lastLine = record.line;
                try {
                    target.store(record);
                } catch (const ExchangeReadError&) {
                    throw;
                } catch (const std::exception& e) {
                    throw ExchangeReadError(record.section, record.line, {},
                                            "line " + std::to_string(record.line) + ": " + e.what(),
                                            ReadProblem::Refused);
                }
                ++records;
            },
            sawSection);
        try {
            target.finish();
        } catch (const ExchangeReadError&) {
            throw;
        } catch (const std::exception& e) {
            throw ExchangeReadError(Section::Crw, lastLine, {},
                                    std::string("after the last line: ") + e.what(), ReadProblem::Refused);
        }
    } catch (const ExchangeReadError& e) {
        return failure(e, records);
    }
    return ReadOutcome{true, 0, 0, {}, records, {}};
}

} // namespace kw::exchange
