#pragma once

#include "exchange/ExchangeLayout.h"
#include "exchange/FieldValue.h"
#include "exchange/ValueCodec.h"

#include <functional>
#include <ostream>
#include <span>
#include <string>

namespace kw::exchange {

// What the export reads the records from.
class ExchangeSource {
public:
    using Emit = std::function<void(std::span<const FieldValue>)>;
    virtual ~ExchangeSource() = default;
    // Calls emit once per record of the section, in export order, with one value per field of the
    // section's full list.
    virtual void records(Section section, const Emit& emit) = 0;
};

// How writing the exchange file ended.
struct WriteOutcome {
    bool completed = false;
    int errorNumber = 0; // on failure: the error number of the export or of the failing section
    std::string detail;  // on failure: what went wrong
};

// Writes the whole exchange file, section after section in file order, Windows-1252 with CR LF line
// ends. The first failure ends the writing; what was written stays in the stream.
class ExchangeWriter {
public:
    explicit ExchangeWriter(ValueCodec codec) : codec_(codec) {}
    WriteOutcome write(ExchangeSource& source, std::ostream& out) const;

private:
    ValueCodec codec_;
};

} // namespace kw::exchange
