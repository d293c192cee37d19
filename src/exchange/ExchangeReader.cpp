#include "exchange/ExchangeReader.h"

#include "util/FilePaths.h"
#include "util/Utf8.h"
#include "util/Windows1252.h"

#include <algorithm>
#include <fstream>

namespace kw::exchange {

namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

bool hasNonAscii(std::string_view bytes) {
    for (unsigned char c : bytes)
        if (c >= 0x80) return true;
    return false;
}

// Calls f for every physical line; a line ends with CR LF, LF or a lone CR. Lines are numbered on
// from `number`, which ends as the number of the last line.
template <typename F> void forEachLine(std::string_view bytes, int& number, F&& f) {
    std::size_t start = 0;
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

// Runs every line of the file through a line reader that hands its records to f; release(i) is called
// once the lines of piece i are through. A piece ends after a line end (but the last), so lines never
// span two pieces.
template <typename F>
void readLines(const std::vector<std::string_view>& pieces, const ValueCodec& codec, bool refuseNonAscii,
               F&& f, bool& sawSection, const std::function<void(std::size_t)>& release = {}) {
    ExchangeLineReader reader(codec, std::forward<F>(f));
    reader.refuseNonAscii(refuseNonAscii);
    int number = 0;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        forEachLine(pieces[i], number,
                    [&](std::string_view raw, int n) { reader.line(util::windows1252ToUtf8(raw), n); });
        if (release) release(i);
    }
    reader.finish();
    sawSection = reader.sawSectionLine();
}

} // namespace

ReadOutcome ExchangeReader::read(std::string_view bytes, ExchangeTarget& target) const {
    return readPieces({bytes}, target, {});
}

ReadOutcome ExchangeReader::read(std::vector<std::string>&& pieces, ExchangeTarget& target) const {
    std::vector<std::string_view> views(pieces.begin(), pieces.end());
    return readPieces(views, target, [&](std::size_t i) {
        std::string().swap(pieces[i]);
    });
}

ReadOutcome ExchangeReader::readPieces(const std::vector<std::string_view>& piecesGiven, ExchangeTarget& target,
                                       const std::function<void(std::size_t)>& release) const {
    std::vector<std::string_view> pieces = piecesGiven;
    if (!pieces.empty() && pieces.front().starts_with(kUtf8Mark)) pieces.front().remove_prefix(kUtf8Mark.size());
    // A line end is ASCII and never inside a UTF-8 sequence: the pieces are valid UTF-8 when each is.
    bool nonAscii = false, validUtf8 = true;
    for (std::string_view piece : pieces) {
        nonAscii = nonAscii || hasNonAscii(piece);
        validUtf8 = validUtf8 && util::isValidUtf8(piece);
    }
    const bool refuseNonAscii = nonAscii && validUtf8;
    bool sawSection = false;
    // First every record is read and checked; nothing is stored unless the whole file can be read.
    try {
        readLines(
            pieces, codec_, refuseNonAscii, [&](ParsedRecord&& record) { target.check(record); }, sawSection);
        if (sawSection) target.checked();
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
            pieces, codec_, refuseNonAscii,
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
            sawSection, release);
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

bool readExchangePieces(const std::string& path, std::vector<std::string>& pieces, std::size_t pieceSize) {
    pieces.clear();
    std::ifstream in(util::pathOf(path), std::ios::binary);
    if (!in.is_open()) return false;
    pieceSize = std::max<std::size_t>(pieceSize, 1);
    std::string pending; // bytes read after the last line feed so far
    std::vector<char> buffer(pieceSize);
    while (in) {
        in.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
        const auto got = static_cast<std::size_t>(in.gcount());
        if (got == 0) break;
        const std::string_view read(buffer.data(), got);
        const std::size_t lastFeed = read.rfind('\n');
        if (lastFeed == std::string_view::npos) {
            pending.append(read);
            continue;
        }
        // Each piece is a block of its own size, so that freeing it gives its memory back.
        std::string piece;
        piece.reserve(pending.size() + lastFeed + 1);
        piece.append(pending).append(read.substr(0, lastFeed + 1));
        pieces.push_back(std::move(piece));
        pending.assign(read.substr(lastFeed + 1));
    }
    if (in.bad()) {
        pieces.clear();
        return false;
    }
    if (!pending.empty()) pieces.push_back(std::move(pending));
    return true;
}

} // namespace kw::exchange
