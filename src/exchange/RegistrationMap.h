#pragma once

// The column map of the registration import: which column of the semicolon-separated registration
// file holds which value of an entry. The program knows 31 import labels, each tied to a field of
// the entry record and a width the value is cut to; a map INI file assigns column numbers to them
// in its section "MeldeDatenfelder in der CSV-Datei".
//
//   RegistrationMap map = RegistrationMap::fromIni(util::IniFile::load(path));
//   for (const RegistrationColumn& c : map.columns()) ... c.column, c.field->label ...

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace kw::util {
class IniFile;
}

namespace kw::exchange {

// One import label with its target field of the entry record and the width the value is cut to.
struct RegistrationField {
    const char* label;
    const char* target;
    int width;
};

inline constexpr int kRegistrationFieldCount = 31;

// The 31 import labels in their fixed order.
const std::array<RegistrationField, kRegistrationFieldCount>& registrationFields();
// The field of a label (compared without regard to case), or nullptr.
const RegistrationField* registrationField(std::string_view label);

// One mapped column: its 1-based number and the label it holds.
struct RegistrationColumn {
    int column = 0;
    const RegistrationField* field = nullptr;
};

class RegistrationMap {
public:
    static constexpr const char* kSection = "MeldeDatenfelder in der CSV-Datei";
    static constexpr const char* kHintSection = "Hinweis";

    // The mapped labels of an INI file: every label with a column number of 1 or more. A missing key,
    // an empty value, 0 or a value that is no number maps nothing; keys that are no label are ignored.
    static RegistrationMap fromIni(const util::IniFile& ini);
    // The map file written when the general map is missing: the hint section and every label with
    // an empty value.
    static util::IniFile defaultGeneralFile();

    // Sorted by column number; two labels on one column keep the order of the label list.
    const std::vector<RegistrationColumn>& columns() const { return columns_; }
    bool empty() const { return columns_.empty(); }
    bool hasLabel(std::string_view label) const;

    void add(int column, std::string_view label); // for maps built in code; unknown labels are ignored

    // The column layout of the online registration service's download, as the map
    // "MeldeDatenRaceOffice.ini" delivered with the program describes it (examples/registrations).
    static RegistrationMap raceOfficeLayout();

    // The column number as the dialog shows it: two digits ("03", "12").
    static std::string columnText(int column);

private:
    void sort();
    std::vector<RegistrationColumn> columns_;
};

} // namespace kw::exchange
