#pragma once

#include "exchange/ExchangeLineReader.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace kw::exchange {

// What the import stores the records of the exchange file into.
class ExchangeTarget {
public:
    virtual ~ExchangeTarget() = default;
    // Looks at one record before anything is stored (every record of the file passes here first);
    // throws ExchangeReadError for a record the target could not take as it is.
    virtual void check(const ParsedRecord&) {}
    // After every record was checked, before the first is stored.
    virtual void checked() {}
    // Stores one record; any exception counts as a failure of the record's section.
    virtual void store(const ParsedRecord& record) = 0;
    // After the last record: stores what the target kept back.
    virtual void finish() {}
};

// How reading the exchange file ended.
struct ReadOutcome {
    bool completed = false; // every line read and stored without failure
    int errorNumber = 0;    // on failure: the error number of the import or of the failing section
    int line = 0;           // on failure: the physical line, 0 when the file as a whole is at fault
    std::string detail;     // on failure: what went wrong, for a diagnostic beside the error box
    int records = 0;        // records stored
    std::string message;    // on failure: what went wrong, in the words of the program's messages
};

// Reads the bytes of an exchange file (Windows-1252, CR LF) and stores every record into the target,
// in file order. The whole file is read and every record checked before the first one is stored, so
// that a damaged file (a record cut short, a value that cannot be read or does not fit) stores
// nothing at all. A record the target refuses while storing ends the storing; the remaining lines are
// not stored. A file without any section line is not an exchange file and fails as a whole.
class ExchangeReader {
public:
    explicit ExchangeReader(ValueCodec codec) : codec_(codec) {}
    ReadOutcome read(std::string_view bytes, ExchangeTarget& target) const;
    // The same for the bytes of a file in pieces (see readExchangePieces): read as their joined bytes
    // would be; each piece is freed as soon as its records are stored.
    ReadOutcome read(std::vector<std::string>&& pieces, ExchangeTarget& target) const;

private:
    ReadOutcome readPieces(const std::vector<std::string_view>& pieces, ExchangeTarget& target,
                           const std::function<void(std::size_t)>& release) const;

    ValueCodec codec_;
};

// Reads a whole file into pieces of about pieceSize bytes, each but the last ending with a line feed
// (a piece grows beyond pieceSize when a line is longer), so that no line end is split between two
// pieces. False when the file cannot be opened or read.
bool readExchangePieces(const std::string& path, std::vector<std::string>& pieces,
                        std::size_t pieceSize = std::size_t{1} << 20);

} // namespace kw::exchange
