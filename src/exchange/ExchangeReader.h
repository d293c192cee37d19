#pragma once

#include "exchange/ExchangeLineReader.h"

#include <string>
#include <string_view>

namespace kw::exchange {

// What the import stores the records of the exchange file into.
class ExchangeTarget {
public:
    virtual ~ExchangeTarget() = default;
    // Stores one record; any exception counts as a failure of the record's section.
    virtual void store(const ParsedRecord& record) = 0;
};

// How reading the exchange file ended.
struct ReadOutcome {
    bool completed = false; // every line read and stored without failure
    int errorNumber = 0;    // on failure: the error number of the import or of the failing section
    int line = 0;           // on failure: the physical line, 0 when the file as a whole is at fault
    std::string detail;     // on failure: what went wrong, for a diagnostic beside the error box
    int records = 0;        // records stored
};

// Reads the bytes of an exchange file (Windows-1252, CR LF) and stores every record into the target,
// in file order. The first failure ends the storing; the remaining lines are not stored. A file
// without any section line is not an exchange file and fails as a whole.
class ExchangeReader {
public:
    explicit ExchangeReader(ValueCodec codec) : codec_(codec) {}
    ReadOutcome read(std::string_view bytes, ExchangeTarget& target) const;

private:
    ValueCodec codec_;
};

} // namespace kw::exchange
