#include "exchange/ExchangeLineWriter.h"

#include "exchange/ExchangeLineReader.h"

#include <stdexcept>

namespace kw::exchange {

namespace {

// A ";" would end the value and a line break the record on the next import: in a text of one line
// both become a blank.
std::string singleLine(std::string text) {
    for (char& c : text)
        if (c == ';' || c == '\r' || c == '\n') c = ' ';
    return text;
}

// Logo and advert picture names are stored as "," + logo + ";" + advert. The ";" would end the value,
// so it travels as ":"; a value without it carries no names and is written as the empty pair.
std::string pictureNamesText(const std::string& stored) {
    std::size_t semicolon = stored.find(';');
    if (semicolon == std::string::npos) return ",:";
    std::string out = singleLine(stored);
    out[semicolon] = ':';
    return out;
}

// The class remark may run over several lines: each inner line end is written as CR LF. A ";" would
// end the remark early and becomes a blank, and so does the "#" of an inner line that would read as
// the start of a new record.
std::string remarkText(const std::string& text) {
    std::string out;
    out.reserve(text.size() + 8);
    std::size_t lineStart = 0;
    // An inner line as the file holds it; the last one with the ";" that closes the remark.
    auto endLine = [&](const char* after) {
        if (lineStart > 0 && ExchangeLineReader::isKnownSectionLine(out.substr(lineStart) + after))
            out[lineStart] = ' ';
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '\r' || c == '\n') {
            endLine("");
            out += "\r\n";
            lineStart = out.size();
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else {
            out += c == ';' ? ' ' : c;
        }
    }
    endLine(";");
    return out;
}

} // namespace

std::string ExchangeLineWriter::fieldText(Section section, const ExchangeField& field,
                                          const FieldValue& value) const {
    if (section == Section::Reg && field.name == "GrafikName")
        return pictureNamesText(std::get<std::string>(value));
    if (section == Section::Kla && field.name == "TeamWertung") return std::get<bool>(value) ? "1" : "0";
    if (section == Section::Seg && field.name == "Sort") return {};
    if (section == Section::Seg && field.name == "AnzZFP" && std::get<int>(value) == 0) return "1";
    std::string text = codec_.format(value, field.mark);
    if (field.mark != FieldMark::Text) return text;
    if (section == Section::Kla && field.name == "KlHinweis") return remarkText(text);
    return singleLine(std::move(text));
}

std::string ExchangeLineWriter::line(Section section, std::span<const FieldValue> values) const {
    const SectionLayout& layout = sectionLayout(section);
    if (values.size() != layout.fields.size())
        throw std::logic_error("exchange line with a wrong field count");
    std::string out(layout.mark);
    for (std::size_t i = 0; i < values.size(); ++i) {
        out += fieldText(section, layout.fields[i], values[i]);
        out += ';';
    }
    return out;
}

} // namespace kw::exchange
