/*
 * Builds the column maps of the registration import from a fixed static table of 31 labels, each
 * with its target field and cut width. A map is filled from the INI section, from code through
 * add, or as the built-in download layout. Each column points into that static table, so a
 * column's label is identified by the pointer and its position in the table. After every insertion
 * the columns are sorted by column number, and ties are broken by table position. The default map
 * file writes the hints and every label with an empty value.
 */
#include "exchange/RegistrationMap.h"

#include "util/IniFile.h"
#include "util/IntegerText.h"
#include "util/Padding.h"
#include "util/TextCase.h"

#include <algorithm>

namespace kw::exchange {

namespace {

// The labels in the order the created map file lists them (year before date of birth, and the
// nationality written "Landeskenner"; keys compare without regard to case).
constexpr const char* kDefaultFileOrder[] = {"Primärklassen-Nr",
                                             "Landeskenner",
                                             "Segel-Nr",
                                             "Yacht-Name",
                                             "Steuermann-Name",
                                             "Steuermann-Vorname",
                                             "Steuermann-Jahrgang",
                                             "Steuermann-Geburtstag",
                                             "Steuermann-Club",
                                             "Steuermann-DSV-Nr",
                                             "Vorschoter-Name",
                                             "Vorschoter-Vorname",
                                             "Vorschoter-Jahrgang",
                                             "Vorschoter-Geburtstag",
                                             "Vorschoter-Club",
                                             "Vorschoter-DSV-Nr",
                                             "3.Crew-Name",
                                             "3.Crew-Vorname",
                                             "3.Crew-Jahrgang",
                                             "3.Crew-Geburtstag",
                                             "3.Crew-Club",
                                             "3.Crew-DSV-Nr",
                                             "Boots-Typ",
                                             "Yardstick",
                                             "Yst-Korrektur",
                                             "Yst-Korrekturgrund",
                                             "Steuermann-Strasse",
                                             "Steuermann-PLZ-Ort",
                                             "Steuermann-Telefon",
                                             "Steuermann-EMail",
                                             "Steuermann-Sonstiges"};

// Each hint line is written as a key with an empty value in the hint section, so the text appears
// in the file as key lines.
constexpr const char* kHints[] = {
    "Die Reihenfolge der Felder der CSV-Datei mit der entsprechenden Ziffer rechts vom Feldnamen",
    "eingeben. Felder, die in der CSV-Datei nicht vorkommen, erhalten keine Ziffer.",
    "Zum Schluß die Ini-Datei speichern."};

} // namespace

// The table is built once, on the first call, and lives until the program ends, so the field
// pointers held by maps stay valid. The table order (birth date before year, "LandesKenner")
// differs from kDefaultFileOrder; labels still match because every lookup ignores case.
const std::array<RegistrationField, kRegistrationFieldCount>& registrationFields() {
    static const std::array<RegistrationField, kRegistrationFieldCount> fields{{
        {"Primärklassen-Nr", "PKl", 2},
        {"LandesKenner", "Nat", 3},
        {"Segel-Nr", "SNr", 10},
        {"Yacht-Name", "YachtName", 16},
        {"Steuermann-Name", "StmName", 20},
        {"Steuermann-Vorname", "StmVName", 15},
        {"Steuermann-Geburtstag", "StmJGL", 10},
        {"Steuermann-Jahrgang", "StmJG", 4},
        {"Steuermann-Club", "StmClub", 8},
        {"Steuermann-DSV-Nr", "StmDSV", 5},
        {"Vorschoter-Name", "VschName", 20},
        {"Vorschoter-Vorname", "VschVName", 15},
        {"Vorschoter-Geburtstag", "VschJGL", 10},
        {"Vorschoter-Jahrgang", "VschJG", 4},
        {"Vorschoter-Club", "VschClub", 8},
        {"Vorschoter-DSV-Nr", "VschDSV", 5},
        {"3.Crew-Name", "Vsch2Name", 20},
        {"3.Crew-Vorname", "Vsch2VName", 15},
        {"3.Crew-Geburtstag", "Vsch2JGL", 10},
        {"3.Crew-Jahrgang", "Vsch2JG", 4},
        {"3.Crew-Club", "Vsch2Club", 8},
        {"3.Crew-DSV-Nr", "Vsch2DSV", 5},
        {"Boots-Typ", "Boot", 30},
        {"Yardstick", "Ystck", 3},
        {"Yst-Korrektur", "YstckK", 2},
        {"Yst-Korrekturgrund", "YKGrund", 16},
        {"Steuermann-Strasse", "StmStrasse", 30},
        {"Steuermann-PLZ-Ort", "StmPLZOrt", 30},
        {"Steuermann-Telefon", "StmTel", 16},
        {"Steuermann-EMail", "StmEMail", 35},
        {"Steuermann-Sonstiges", "Sonstiges", 12},
    }};
    return fields;
}

// Linear search in table order; the first case-insensitive match wins, and an unknown label gives
// nullptr.
const RegistrationField* registrationField(std::string_view label) {
    for (const RegistrationField& f : registrationFields())
        if (util::equalsIgnoringCase(f.label, label)) return &f;
    return nullptr;
}

// Only the known labels are read, so keys in the section that are not labels are never looked at.
RegistrationMap RegistrationMap::fromIni(const util::IniFile& ini) {
    RegistrationMap map;
    for (const RegistrationField& f : registrationFields()) {
        const std::string value = util::trimBlanks(ini.readString(kSection, f.label));
        // A value is used only when it has 1 to 4 digits after trimming, so the number always fits
        // an int. " 12 " maps column 12, while "-3", "abc", "12345" or an empty value map nothing.
        if (value.empty() || value.size() > 4 || !util::isDigitsOnly(value)) continue;
        const auto column = util::parseInteger(value);
        // "0" and "0000" parse to 0 and are dropped here. Two labels may get the same column
        // number, and both are kept.
        if (column && *column > 0) map.columns_.push_back({static_cast<int>(*column), &f});
    }
    // Sorted once after all columns are pushed; the reading loop itself follows the table order.
    map.sort();
    return map;
}

// All values are empty, so fromIni on this file yields an empty map.
util::IniFile RegistrationMap::defaultGeneralFile() {
    util::IniFile ini;
    for (const char* hint : kHints)
        ini.writeString(kHintSection, hint, "");
    for (const char* label : kDefaultFileOrder)
        ini.writeString(kSection, label, "");
    return ini;
}

// Compares by label ignoring case, so "landeskenner" finds the mapped "LandesKenner".
bool RegistrationMap::hasLabel(std::string_view label) const {
    return std::any_of(columns_.begin(), columns_.end(), [&](const RegistrationColumn& c) {
        return util::equalsIgnoringCase(c.field->label, label);
    });
}

// Unknown labels and column numbers of 0 or less are silently ignored. A label already mapped is
// added again.
void RegistrationMap::add(int column, std::string_view label) {
    const RegistrationField* f = registrationField(label);
    if (!f || column <= 0) return;
    columns_.push_back({column, f});
    // Sorting after each add keeps columns() ordered at all times.
    sort();
}

void RegistrationMap::sort() {
    // Because every field pointer points into the static table, the pointer difference is the
    // label's table index (Segel-Nr 2, Yardstick 23).
    const auto order = [](const RegistrationField* f) { return f - registrationFields().data(); };
    std::stable_sort(columns_.begin(), columns_.end(),
                     [&](const RegistrationColumn& a, const RegistrationColumn& b) {
                         // With equal columns the lower table index comes first: Yardstick and
                         // Segel-Nr on column 3 give Segel-Nr, then Yardstick. Equal column and
                         // label keep insertion order through the stable sort.
                         return a.column != b.column ? a.column < b.column : order(a.field) < order(b.field);
                     });
}

// Places 21 labels on columns 1 to 21 in list order, for example Steuermann-Club on 8,
// Vorschoter-Name on 10 and Steuermann-Sonstiges on 21. Year fields, third crew and Yardstick
// correction are not mapped.
RegistrationMap RegistrationMap::raceOfficeLayout() {
    RegistrationMap map;
    const char* labels[] = {"Primärklassen-Nr",
                            "LandesKenner",
                            "Segel-Nr",
                            "Yacht-Name",
                            "Steuermann-Name",
                            "Steuermann-Vorname",
                            "Steuermann-Geburtstag",
                            "Steuermann-Club",
                            "Steuermann-DSV-Nr",
                            "Vorschoter-Name",
                            "Vorschoter-Vorname",
                            "Vorschoter-Geburtstag",
                            "Vorschoter-Club",
                            "Vorschoter-DSV-Nr",
                            "Boots-Typ",
                            "Yardstick",
                            "Steuermann-Strasse",
                            "Steuermann-PLZ-Ort",
                            "Steuermann-Telefon",
                            "Steuermann-EMail",
                            "Steuermann-Sonstiges"};
    int column = 1;
    for (const char* label : labels)
        map.add(column++, label);
    return map;
}

std::string RegistrationMap::columnText(int column) {
    return util::zeroPadded(column, 2);
}

} // namespace kw::exchange
