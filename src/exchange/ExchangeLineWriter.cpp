#include "exchange/ExchangeLineWriter.h"

#include <stdexcept>

namespace kw::exchange {

namespace {

// Logo and advert picture names are stored as "," + logo + ";" + advert. The ";" would end the value,
// so it travels as ":"; a value without it carries no names and is written as the empty pair.
std::string pictureNamesText(const std::string& stored) {
    std::size_t semicolon = stored.find(';');
    if (semicolon == std::string::npos) return ",:";
    std::string out = stored;
    out[semicolon] = ':';
    return out;
}

// Every line of the file ends with CR LF, also the inner line ends of a multi-line remark.
std::string withCrLf(const std::string& text) {
    if (text.find_first_of("\r\n") == std::string::npos) return text;
    std::string out;
    out.reserve(text.size() + 8);
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '\r' || c == '\n') {
            out += "\r\n";
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else {
            out += c;
        }
    }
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
    return field.mark == FieldMark::Text ? withCrLf(text) : text;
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
