#pragma once

#include "exchange/ExchangeLayout.h"
#include "exchange/FieldValue.h"
#include "exchange/ValueCodec.h"

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace kw::exchange {

// One record read from the exchange file. values has one slot per field of the section's full list;
// an empty slot is a field the line did not carry (or, for Q_Fakt, a "0"): the record keeps its value.
struct ParsedRecord {
    Section section;
    std::vector<std::optional<FieldValue>> values;
    int line = 0; // physical line (1-based) where the record starts
};

// A value the import cannot read, with where it stands.
class ExchangeReadError : public std::runtime_error {
public:
    ExchangeReadError(Section section, int line, std::string field, const std::string& what)
        : std::runtime_error(what), section_(section), line_(line), field_(std::move(field)) {}
    Section section() const { return section_; }
    int line() const { return line_; }
    const std::string& field() const { return field_; }

private:
    Section section_;
    int line_;
    std::string field_;
};

// Reads the exchange file line by line and hands every complete record to the sink. Lines that are
// not section lines are skipped, except the continuation lines of a class remark. A class record is
// handed on once its remark is complete: at the remark's closing ";", at the next section line, or in
// finish().
class ExchangeLineReader {
public:
    using Sink = std::function<void(ParsedRecord&&)>;

    ExchangeLineReader(ValueCodec codec, Sink sink) : codec_(codec), sink_(std::move(sink)) {}

    // A file whose bytes are UTF-8 rather than Windows-1252 has its non-ASCII texts refused: read as
    // Windows-1252 they would be stored garbled.
    void refuseNonAscii(bool refuse) { refuseNonAscii_ = refuse; }

    // text is one physical line without its line end, already in the program's text encoding.
    // Throws ExchangeReadError for a value that cannot be read.
    void line(std::string_view text, int number);
    // Hands on a class record whose remark is still open.
    void finish();

    ExchangeVersion version() const { return version_; }
    bool sawSectionLine() const { return sawSection_; }

    // Whether a line is a section line: "#", one of C, E, K, R, S, W, and its first ";" at position 4 or
    // later.
    static bool isSectionLine(std::string_view text);

private:
    void sectionLine(std::string_view text, int number);
    void remarkContinuation(std::string_view text, int number);
    // Reads values from text into record fields from index first on; returns true when the class remark
    // stays open at the end of the text.
    bool readFields(ParsedRecord& record, std::string_view text, std::size_t first, int number);
    std::optional<FieldValue> importValue(Section section, const ExchangeField& field, std::string_view text,
                                          int number) const;
    void checkEncoding(Section section, std::string_view text, int number) const;
    void handOnPendingClass();

    ValueCodec codec_;
    Sink sink_;
    ExchangeVersion version_ = ExchangeVersion::V47;
    bool sawSection_ = false;
    bool refuseNonAscii_ = false;
    std::optional<ParsedRecord> pendingClass_;
    std::string pendingRemark_;
    std::size_t remarkIndex_ = 0;
};

} // namespace kw::exchange
