/*
 * Drives the export: for each section in file order it asks the source for its records, turns each
 * value list into a line with the line writer, and writes it through a Windows-1252 CR LF writer.
 */
#include "exchange/ExchangeWriter.h"

#include "exchange/ExchangeLineWriter.h"
#include "util/CrLfWriter.h"

#include <stdexcept>

namespace kw::exchange {

WriteOutcome ExchangeWriter::write(ExchangeSource& source, std::ostream& out) const {
    util::CrLfWriter writer(out, util::TextEncoding::Windows1252);
    ExchangeLineWriter lines(codec_);
    for (Section section : sectionsInFileOrder()) {
        try {
            source.records(section, [&](std::span<const FieldValue> values) {
                writer.writeLine(lines.line(section, values));
                // Throwing here ends the source's loop; the catch reports it with the current
                // section's export error number.
                if (!writer.ok()) throw std::runtime_error("the file could not be written");
            });
        } catch (const std::exception& e) {
            return WriteOutcome{false, sectionLayout(section).exportErrorNumber, e.what()};
        }
    }
    out.flush();
    if (!out) return WriteOutcome{false, kExportErrorNumber, "the file could not be written"};
    return WriteOutcome{true, 0, {}};
}

} // namespace kw::exchange
