/*
 * Checks ExchangeLineWriter in two ways: a whole record line built from a full value list in
 * layout order, and single field texts under the export rules of each field. emptyRecord gives
 * each field the empty value of its mark, set changes one value by name, and fieldText writes one
 * field through a writer with the ',' codec.
 */
#include "exchange/ExchangeLineWriter.h"

#include <gtest/gtest.h>

using namespace kw::exchange;

namespace {

// A record of the section with every field at its empty value.
std::vector<FieldValue> emptyRecord(Section section) {
    std::vector<FieldValue> values;
    // One value per layout field, in layout order, so an index from fieldIndex points at that
    // field's value.
    for (const auto& field : sectionLayout(section).fields) {
        switch (field.mark) {
        case FieldMark::Text:
            values.emplace_back(std::string());
            break;
        case FieldMark::Logical:
            values.emplace_back(false);
            break;
        case FieldMark::Float:
            values.emplace_back(0.0);
            break;
        case FieldMark::Integer:
            values.emplace_back(0);
            break;
        }
    }
    return values;
}

void set(std::vector<FieldValue>& values, Section section, std::string_view field, FieldValue value) {
    // The name must be a field of the section, and at() throws for an index out of range.
    values.at(static_cast<std::size_t>(*fieldIndex(section, field))) = std::move(value);
}

std::string fieldText(Section section, std::string_view field, FieldValue value) {
    const auto& layout = sectionLayout(section);
    // fieldText takes both the section and the layout's field entry; the same name, such as
    // AnzZFP, is written differently in Seg and Er.
    return ExchangeLineWriter(ValueCodec(','))
        .fieldText(section, layout.fields[*fieldIndex(section, field)], value);
}

} // namespace

TEST(ExchangeLineWriter, WritesTheMarkAndEveryFieldFollowedByASemicolon) {
    auto values = emptyRecord(Section::Kla);
    set(values, Section::Kla, "KlNr", 3);
    set(values, Section::Kla, "KlName", std::string("Opti B"));
    set(values, Section::Kla, "RL_Wert", true);
    set(values, Section::Kla, "Q_Fakt", 1.2);
    std::string line = ExchangeLineWriter(ValueCodec(',')).line(Section::Kla, values);
    // With the ',' codec, 1.2 is written "1,2" and true "J"; the Kla mark plus 29 values, each
    // ending in ";", makes 30 semicolons.
    EXPECT_EQ(line, "#Kla;3;Opti B;;;;;;J;1,2;;N;;N;N;0;0;;;;N;;0;0;0;0;0;;;N;");
    EXPECT_EQ(std::count(line.begin(), line.end(), ';'), 1 + 29);

    auto reg = emptyRecord(Section::Reg);
    // The settings line opens with its version mark; then come empty texts and "N" for the false
    // fourth field.
    EXPECT_TRUE(ExchangeLineWriter(ValueCodec(',')).line(Section::Reg, reg).starts_with("#Reg_V4.7;;;;N;"));
}

TEST(ExchangeLineWriter, AppliesTheRulesOfSingleFields) {
    struct Case {
        Section section;
        const char* field;
        FieldValue value;
        const char* text;
    };
    // GrafikName is written as "," plus the parts before and after its first ';' joined by ':';
    // any later ';' and each CR or LF become a blank, and a value with no ';', such as "" or
    // ",Logo", gives ",:". TeamWertung is written "1" or "0" where a logical gives "J". An entry's
    // AnzZFP of 0 becomes "1" while a result's stays "0", and a remark turns a lone LF or CR into
    // CR LF.
    const Case cases[] = {
        {Section::Reg, "GrafikName", std::string(",Logo;Werbung"), ",Logo:Werbung"},
        {Section::Reg, "GrafikName", std::string(",;"), ",:"},
        {Section::Reg, "GrafikName", std::string(""), ",:"},
        {Section::Reg, "GrafikName", std::string(",Logo"), ",:"},
        {Section::Reg, "GrafikName", std::string(",a;b;c"), ",a:b c"},
        {Section::Reg, "GrafikName", std::string(",Lo\r\ngo;Wer\nbung"), ",Lo  go:Wer bung"},
        {Section::Kla, "TeamWertung", true, "1"},
        {Section::Kla, "TeamWertung", false, "0"},
        {Section::Kla, "RL_Wert", true, "J"},
        {Section::Seg, "Sort", std::string("   123GER"), ""},
        {Section::Seg, "AnzZFP", 0, "1"},
        {Section::Seg, "AnzZFP", 2, "2"},
        {Section::Er, "AnzZFP", 0, "0"},
        {Section::Kla, "KlHinweis", std::string("Zeile 1\r\nZeile 2"), "Zeile 1\r\nZeile 2"},
        {Section::Kla, "KlHinweis", std::string("Zeile 1\nZeile 2\rZeile 3"),
         "Zeile 1\r\nZeile 2\r\nZeile 3"},
        {Section::Seg, "StmName", std::string("Müller"), "Müller"},
        // A ";" or a line break would split the record on the next import: a single-line text has
        // blanks in their places.
        {Section::Seg, "StmName", std::string("Paul\nsen"), "Paul sen"},
        {Section::Seg, "StmVName", std::string("Jan;Ole\r\n"), "Jan Ole  "},
        {Section::Reg, "RegName", std::string("Pokal\r2026"), "Pokal 2026"},
        {Section::WfP, "WfArt", std::string(";"), " "},
        {Section::Kla, "KlHinweis", std::string("Start; 10 Uhr\n#1 Bahn"), "Start  10 Uhr\r\n#1 Bahn"},
        // An inner remark line that would read as the start of a record loses its "#".
        {Section::Kla, "KlHinweis", std::string("a\n#Seg;x\n#Kla"), "a\r\n#Seg x\r\n Kla"},
    };
    // Each case names its field, so a failure shows which rule broke.
    for (const auto& c : cases)
        EXPECT_EQ(fieldText(c.section, c.field, c.value), c.text) << c.field;
}
