#pragma once

#include <optional>
#include <span>
#include <string_view>

namespace kw::exchange {

// How a value of the regatta exchange file is written and read.
enum class FieldMark {
    Text,    // a text field, written and read as stored
    Logical, // "J" / "N"
    Float,   // shortest decimal form with the decimal separator of the system
    Integer  // decimal digits
};

struct ExchangeField {
    std::string_view name; // the table's field name
    FieldMark mark;
    int length = 0; // the length mark of a text field (not enforced; the store cuts)
};

// The sections of the exchange file, in file order.
enum class Section { Reg, Kla, Seg, Crw, Er, WfP };

// Files of version "4.6" carry only the first fields of some sections; every other version the full
// lists.
enum class ExchangeVersion { V46, V47 };

struct SectionLayout {
    Section section;
    std::string_view name;  // the four characters after "#" without it: "Reg", "Kla", ..., "Er;"
    std::string_view mark;  // what the export writes in front of the values: "#Reg_V4.7;", "#Kla;" ...
    std::string_view table; // the table the section's records belong to
    std::span<const ExchangeField> fields;
    int fieldCount46; // fields of a "4.6" file
    int exportErrorNumber;
    int importErrorNumber;
};

// Error numbers of the export and the import as a whole; each section has its own as well.
inline constexpr int kExportErrorNumber = 841;
inline constexpr int kImportErrorNumber = 851;

const SectionLayout& sectionLayout(Section section);
std::span<const Section> sectionsInFileOrder();

// The section of a section line's name ("Reg", "Kla", "Seg", "Crw", "Er;", "WfP"); nullopt otherwise.
std::optional<Section> sectionByName(std::string_view name);

// Number of fields a line of the section carries in a file of the given version.
int fieldCount(Section section, ExchangeVersion version);

// Position of a field in its section's list, nullopt when the section has no such field.
std::optional<int> fieldIndex(Section section, std::string_view fieldName);

} // namespace kw::exchange
