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

// What is wrong with a record of the exchange file.
enum class ReadProblem {
    Unreadable, // a value that cannot be read by its field's mark
    CutShort,   // the record ends before its last field
    TooLong,    // a text longer than its table field
    Encoding,   // UTF-8 text in a Windows-1252 file
    Refused     // the table refused the record
};

// A record the import cannot take, with where it stands and what is wrong.
class ExchangeReadError : public std::runtime_error {
public:
    ExchangeReadError(Section section, int line, std::string field, const std::string& what,
                      ReadProblem problem = ReadProblem::Unreadable, std::string message = {})
        : std::runtime_error(what), section_(section), line_(line), field_(std::move(field)),
          problem_(problem), message_(std::move(message)) {}
    Section section() const { return section_; }
    int line() const { return line_; }
    const std::string& field() const { return field_; }
    ReadProblem problem() const { return problem_; }
    // What is wrong, in the words of the program's messages (German), with the line number.
    const std::string& message() const { return message_; }

private:
    Section section_;
    int line_;
    std::string field_;
    ReadProblem problem_;
    std::string message_;
};

// Reads the exchange file line by line and hands every complete record to the sink. Lines that are
// not section lines are skipped, except the continuation lines of a class remark (every line up to
// the one with the remark's closing ";"). A class record is handed on once its remark is complete.
//
// A record must carry every field of its section's list, each ended by ";": a record cut short (a
// truncated file, a line break inside a text) is refused, never stored with its later fields empty.
// So is a class record whose remark is still open at the next section line or at the end.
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
    // The end of the file: a class record whose remark is still open is cut short.
    void finish();

    ExchangeVersion version() const { return version_; }
    bool sawSectionLine() const { return sawSection_; }

    // Whether a line is a section line: "#", one of C, E, K, R, S, W, and its first ";" at position 4 or
    // later.
    static bool isSectionLine(std::string_view text);
    // A section line of one of the six sections.
    static bool isKnownSectionLine(std::string_view text);

private:
    void sectionLine(std::string_view text, int number);
    void remarkContinuation(std::string_view text, int number);
    // Reads values from text into record fields from index first on; returns true when the class remark
    // stays open at the end of the text.
    bool readFields(ParsedRecord& record, std::string_view text, std::size_t first, int number);
    std::optional<FieldValue> importValue(Section section, const ExchangeField& field, std::string_view text,
                                          int number) const;
    void checkEncoding(Section section, std::string_view text, int number) const;
    [[noreturn]] void cutShort(Section section, int line, std::size_t fieldsRead) const;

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
