/*
 * Turns exchange-file lines into records, one physical line at a time, and hands each finished
 * record to the sink. A section line fixes the section from its name, and the Reg line also fixes
 * the version. readFields splits the rest at ";" against the field list and converts each value
 * through importValue. A class line whose remark has no closing ";" waits in pendingClass_ while
 * later lines add to pendingRemark_. If a known section line or the end of the file comes before
 * the closing ";", line or finish throws.
 */
#include "exchange/ExchangeLineReader.h"

namespace kw::exchange {

namespace {

// English mark names, used in the what() text of an Unreadable error.
const char* markName(FieldMark mark) {
    switch (mark) {
    case FieldMark::Text:
        return "text";
    case FieldMark::Logical:
        return "logical";
    case FieldMark::Float:
        return "floating-point number";
    case FieldMark::Integer:
        return "integer";
    }
    return "value";
}

// The German counterpart, phrased to follow "ist" in the message.
const char* germanMarkName(FieldMark mark) {
    switch (mark) {
    case FieldMark::Text:
        return "kein Text";
    case FieldMark::Logical:
        return "kein Wahrheitswert";
    case FieldMark::Float:
        return "keine Dezimalzahl";
    case FieldMark::Integer:
        return "keine ganze Zahl von -32768 bis 32767";
    }
    return "nicht lesbar";
}

// Penalty codes of older files that have since been renamed.
std::string currentCode(std::string_view code) {
    // Any other code, an empty one included, is returned unchanged.
    if (code == "DPL") return "DPI";
    if (code == "RAF") return "RET";
    return std::string(code);
}

// The stored form of the logo and advert names, whose ";" travels as ":".
std::string pictureNames(std::string_view text) {
    // Only the first ":" goes back to ";", matching the single ";" the export turns into ":".
    std::string out(text);
    std::size_t colon = out.find(':');
    if (colon != std::string::npos) out[colon] = ';';
    return out;
}

} // namespace

// "#Er;" passes with its ";" at index 3; "#Er" fails on length and "#X;..." on the letter. The
// letters are the first letters of the six section names.
bool ExchangeLineReader::isSectionLine(std::string_view text) {
    if (text.size() < 4 || text[0] != '#') return false;
    if (std::string_view("CEKRSW").find(text[1]) == std::string_view::npos) return false;
    std::size_t semicolon = text.find(';');
    return semicolon != std::string_view::npos && semicolon >= 3;
}

bool ExchangeLineReader::isKnownSectionLine(std::string_view text) {
    return isSectionLine(text) && sectionByName(text.substr(1, 3)).has_value();
}

void ExchangeLineReader::line(std::string_view text, int number) {
    // While a remark is open, every line but a known section line, even an empty line or an
    // unknown section line, counts as remark text.
    if (pendingClass_) {
        if (!isKnownSectionLine(text)) {
            remarkContinuation(text, number);
            return;
        }
        // The next record begins while the remark is still open: the class record is cut short.
        cutShort(Section::Kla, pendingClass_->line, remarkIndex_);
    }
    // Outside a remark, lines that are not section lines are ignored.
    if (isSectionLine(text)) sectionLine(text, number);
}

void ExchangeLineReader::finish() {
    // Without this, a class whose remark never closes would be neither stored nor reported.
    if (pendingClass_) cutShort(Section::Kla, pendingClass_->line, remarkIndex_);
}

void ExchangeLineReader::cutShort(Section section, int line, std::size_t fieldsRead) const {
    const auto count = static_cast<std::size_t>(fieldCount(section, version_));
    const auto& layout = sectionLayout(section);
    // Names the first missing field, and std::min keeps the index inside the list. For example, a
    // V47 class line left open at KlHinweis gives 27 of 29 fields and names KlHinweis.
    std::string missing(layout.fields[std::min(fieldsRead, count - 1)].name);
    throw ExchangeReadError(section, line, missing,
                            "line " + std::to_string(line) + ": the record ends after " +
                                std::to_string(fieldsRead) + " of its " + std::to_string(count) +
                                " fields; " + missing + " and the fields after it are missing",
                            ReadProblem::CutShort,
                            "Zeile " + std::to_string(line) + ": Der Datensatz \"#" +
                                std::string(layout.name) + "\" ist unvollständig; er endet nach " +
                                std::to_string(fieldsRead) + " von " + std::to_string(count) + " Feldern.");
}

void ExchangeLineReader::sectionLine(std::string_view text, int number) {
    std::size_t semicolon = text.find(';');
    std::optional<Section> section = sectionByName(text.substr(1, 3));
    // An unknown section name drops the line without setting sawSection_.
    if (!section) return;
    sawSection_ = true;
    if (*section == Section::Reg)
        version_ = text.substr(semicolon - 3, 3) == "4.6" ? ExchangeVersion::V46 : ExchangeVersion::V47;
    checkEncoding(*section, text, number);
    ParsedRecord record{
        *section, std::vector<std::optional<FieldValue>>(sectionLayout(*section).fields.size()), number};
    if (readFields(record, text.substr(semicolon + 1), 0, number)) {
        pendingClass_ = std::move(record);
        return;
    }
    sink_(std::move(record));
}

void ExchangeLineReader::remarkContinuation(std::string_view text, int number) {
    checkEncoding(Section::Kla, text, number);
    // Joins with CR LF, the line end the export writes inside a remark.
    pendingRemark_ += "\r\n";
    std::size_t semicolon = text.find(';');
    if (semicolon == std::string_view::npos) {
        pendingRemark_ += text;
        return;
    }
    pendingRemark_ += text.substr(0, semicolon);
    ParsedRecord record = std::move(*pendingClass_);
    pendingClass_.reset();
    record.values[remarkIndex_] = FieldValue(pendingRemark_);
    // The rest of the line holds the fields after the remark.
    readFields(record, text.substr(semicolon + 1), remarkIndex_ + 1, number);
    sink_(std::move(record));
}

bool ExchangeLineReader::readFields(ParsedRecord& record, std::string_view text, std::size_t first,
                                    int number) {
    const auto& fields = sectionLayout(record.section).fields;
    const auto count = static_cast<std::size_t>(fieldCount(record.section, version_));
    std::size_t pos = 0;
    // Text after the last counted field is not read, so extra fields are ignored.
    for (std::size_t i = first; i < count; ++i) {
        std::size_t semicolon = text.find(';', pos);
        if (semicolon == std::string_view::npos) {
            // A missing ";" throws, except at the class remark, where the rest of the line starts
            // the remark.
            if (record.section != Section::Kla || fields[i].name != "KlHinweis")
                cutShort(record.section, number, i);
            // The remark goes on in the following lines up to its ";".
            remarkIndex_ = i;
            pendingRemark_ = std::string(text.substr(pos));
            return true;
        }
        record.values[i] = importValue(record.section, fields[i], text.substr(pos, semicolon - pos), number);
        pos = semicolon + 1;
    }
    return false;
}

std::optional<FieldValue> ExchangeLineReader::importValue(Section section, const ExchangeField& field,
                                                          std::string_view text, int number) const {
    if (section == Section::Reg && field.name == "GrafikName") return FieldValue(pictureNames(text));
    // Any text other than "1" reads as false.
    if (section == Section::Kla && field.name == "TeamWertung") return FieldValue(text == "1");
    // The empty slot leaves the stored factor as it is.
    if (section == Section::Kla && field.name == "Q_Fakt" && text == "0") return std::nullopt;
    if (section == Section::Er && (field.name == "BerechRang" || field.name == "DNF"))
        return FieldValue(currentCode(text));
    // Fields without a special rule go through the codec; an empty result throws with both the
    // English and the German message.
    if (auto value = codec_.parse(text, field.mark)) return value;
    throw ExchangeReadError(section, number, std::string(field.name),
                            "line " + std::to_string(number) + ", field " + std::string(field.name) + ": \"" +
                                std::string(text) + "\" is not a valid " + markName(field.mark),
                            ReadProblem::Unreadable,
                            "Zeile " + std::to_string(number) + ": Der Wert \"" + std::string(text) +
                                "\" im Feld " + std::string(field.name) + " ist " +
                                germanMarkName(field.mark) + ".");
}

void ExchangeLineReader::checkEncoding(Section section, std::string_view text, int number) const {
    // When set, any byte of 0x80 or above anywhere in the line refuses it.
    if (!refuseNonAscii_) return;
    for (unsigned char c : text)
        if (c >= 0x80)
            throw ExchangeReadError(
                section, number, {},
                "line " + std::to_string(number) + ": the file is UTF-8 text, not Windows-1252",
                ReadProblem::Encoding,
                "Zeile " + std::to_string(number) +
                    ": Die Datei ist im Zeichensatz UTF-8 geschrieben, nicht in Windows-1252.");
}

} // namespace kw::exchange
