/*
 * Drives ExchangeLineReader one line at a time and checks the records it hands to its callback.
 * The checks cover which lines open a record, how each value is read by its field's mark, and the
 * import rules of single fields. They also cover class remarks that run over several lines,
 * records cut short, the shorter field lists of a 4.6 file, and errors that name section, line and
 * field. Reading numbers the lines it feeds from 1 and keeps counting across calls. It keeps every
 * handed-on record, so a test can look a value up by record index and field name.
 */
#include "exchange/ExchangeLineReader.h"
#include "ExchangeLines.h"

#include <gtest/gtest.h>

#include <map>

using namespace kw::exchange;
using kw::test::completeLine;

namespace {

// Feeds lines to a reader and keeps what it hands on.
struct Reading {
    // records is declared before reader, so the vector exists before the reader and its callback,
    // which captures this, are built; each finished record is moved into it.
    explicit Reading(char separator = ',')
        : reader(ValueCodec(separator), [this](ParsedRecord&& r) { records.push_back(std::move(r)); }) {}

    // The counter goes on across calls: a first call of three lines numbers them 1 to 3, and the
    // next call starts at 4.
    Reading& lines(std::initializer_list<std::string_view> texts) {
        for (auto text : texts)
            reader.line(text, ++number);
        return *this;
    }
    // Ends the input; a record still waiting for more lines, such as an open remark or a last line
    // with no closing ";", is refused by this call.
    Reading& finish() {
        reader.finish();
        return *this;
    }

    // Takes the value at the field's position in the section layout; fieldIndex must know the
    // name, and at() throws for a record index past the end. An empty optional means no value was
    // stored for the field.
    const std::optional<FieldValue>& value(std::size_t record, std::string_view field) const {
        const auto& r = records.at(record);
        return r.values.at(static_cast<std::size_t>(*fieldIndex(r.section, field)));
    }
    // Throws when the value is absent or is not a text, so a test using it also checks the kind.
    std::string text(std::size_t record, std::string_view field) const {
        return std::get<std::string>(value(record, field).value());
    }

    std::vector<ParsedRecord> records;
    ExchangeLineReader reader;
    int number = 0;
};

// A line of the section with its first n values, each readable by its mark: an integer field holds its
// position, a float "1,5", a logical "J", a text "v" and its position; `texts` replace single values.
std::string lineWithValues(Section section, int n, std::map<std::string_view, std::string> texts = {}) {
    const auto& layout = sectionLayout(section);
    // The settings line takes the 4.7 version mark, and the reader goes by this mark when it picks
    // the field lists (see AFile46CarriesTheShorterListsOnly); other sections start with the
    // layout's own mark.
    std::string line(section == Section::Reg ? "#Reg_V4.7;" : layout.mark);
    // With n = 2 in the class section, KlNr (an integer) and KlName (a text) give "1;v2;", so a
    // value's text shows its position.
    for (int i = 0; i < n; ++i) {
        const auto& field = layout.fields[static_cast<std::size_t>(i)];
        std::string number = std::to_string(i + 1);
        if (auto it = texts.find(field.name); it != texts.end())
            line += it->second;
        else if (field.mark == FieldMark::Integer)
            line += number;
        else if (field.mark == FieldMark::Float)
            line += "1,5";
        else if (field.mark == FieldMark::Logical)
            line += "J";
        else
            line += "v" + number;
        // Every value, the last one too, ends with ";", the form the reader takes as a closed
        // value.
        line += ';';
    }
    return line;
}

// Feeds the lines, finishes and returns the thrown error; ADD_FAILURE records a failure without
// stopping the test, so a value must still be returned when nothing throws.
ExchangeReadError readError(std::initializer_list<std::string_view> texts, char separator = ',') {
    Reading reading(separator);
    try {
        reading.lines(texts).finish();
    } catch (const ExchangeReadError& e) {
        return e;
    }
    ADD_FAILURE() << "no read error";
    return ExchangeReadError(Section::Reg, 0, {}, {});
}

} // namespace

TEST(ExchangeLineReader, RecognisesSectionLines) {
    struct Case {
        const char* text;
        bool section;
    };
    // A record line is "#", a known section name and ";": a missing ";" as in "#Er", an unknown or
    // one-letter name, a doubled "#", no "#" at all or an empty line all fail.
    const Case cases[] = {
        {"#Reg_V4.7;", true}, {"#Kla;1;", true}, {"#Er;x;", true}, {"#Crw;", true},
        {"#WfP;", true},      {"#Er", false},    {"#E;x", false},  {"Kla;1;", false},
        {"#Xla;1;", false},   {"", false},       {"#Sxyz", false}, {"##Kla;", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ExchangeLineReader::isSectionLine(c.text), c.section) << c.text;
}

TEST(ExchangeLineReader, ReadsEveryFieldByItsMarkAndSkipsOtherLines) {
    Reading reading;
    reading
        .lines({"Kommentar", completeLine("#Reg_V4.7;Sommerpreis;;;J;"), "#Xyz;1;",
                completeLine("#Kla;3;Opti B;K;;;;;N;1,25;")})
        .finish();
    ASSERT_EQ(reading.records.size(), 2u);
    EXPECT_EQ(reading.records[0].section, Section::Reg);
    EXPECT_EQ(reading.records[0].line, 2);
    EXPECT_EQ(reading.text(0, "RegName"), "Sommerpreis");
    // Schiedsrichter is the fourth settings value, the "J" after two empty texts.
    EXPECT_EQ(std::get<bool>(*reading.value(0, "Schiedsrichter")), true);
    // An empty text field reads as an empty string, not as no value.
    EXPECT_EQ(reading.text(0, "SchiedsrName"), "");
    EXPECT_EQ(std::get<int>(*reading.value(1, "KlNr")), 3);
    // With the ',' codec, "1,25" reads as 1.25.
    EXPECT_EQ(std::get<double>(*reading.value(1, "Q_Fakt")), 1.25);
    EXPECT_EQ(reading.text(1, "Msch_St"), "");
}

TEST(ExchangeLineReader, AppliesTheImportRulesOfSingleFields) {
    Reading reading;
    // No finish is called and all six records are handed on, so 56, 29 and 21 values are enough to
    // complete a settings, class and result line.
    reading.lines({lineWithValues(Section::Reg, 56, {{"GrafikName", ",Logo:Werbung"}}),
                   lineWithValues(Section::Kla, 29, {{"Q_Fakt", "0"}, {"TeamWertung", "1"}}),
                   lineWithValues(Section::Kla, 29, {{"Q_Fakt", "0,0"}, {"TeamWertung", "J"}}),
                   lineWithValues(Section::Er, 21, {{"BerechRang", "RAF"}, {"DNF", "DPL"}}),
                   lineWithValues(Section::Er, 21, {{"BerechRang", "DPL"}, {"DNF", "RAF"}}),
                   lineWithValues(Section::Er, 21, {{"BerechRang", "DSQ"}, {"DNF", "rAF"}})});
    ASSERT_EQ(reading.records.size(), 6u);
    // On reading, the ':' of GrafikName becomes ';' again, the reverse of what the writer does.
    EXPECT_EQ(reading.text(0, "GrafikName"), ",Logo;Werbung");
    EXPECT_FALSE(reading.value(1, "Q_Fakt").has_value()) << "a factor of 0 is not stored";
    // The same factor written as "0,0" is kept as 0.0.
    EXPECT_EQ(std::get<double>(*reading.value(2, "Q_Fakt")), 0.0);
    // TeamWertung reads "1" as true and "J" as false, unlike a logical field.
    EXPECT_EQ(std::get<bool>(*reading.value(1, "TeamWertung")), true);
    EXPECT_EQ(std::get<bool>(*reading.value(2, "TeamWertung")), false);
    // In BerechRang and DNF, "RAF" reads as "RET" and "DPL" as "DPI"; another code such as "DSQ",
    // or "rAF" in other case, stays as it is.
    EXPECT_EQ(reading.text(3, "BerechRang"), "RET");
    EXPECT_EQ(reading.text(3, "DNF"), "DPI");
    EXPECT_EQ(reading.text(4, "BerechRang"), "DPI");
    EXPECT_EQ(reading.text(4, "DNF"), "RET");
    EXPECT_EQ(reading.text(5, "BerechRang"), "DSQ");
    EXPECT_EQ(reading.text(5, "DNF"), "rAF");
}

TEST(ExchangeLineReader, JoinsATwoLineClassRemarkWithoutTheValueAfterIt) {
    // 27 values stop before KlHinweis, the 28th class field, so text after head opens the remark;
    // ResB, the 29th, comes after it.
    std::string head = lineWithValues(Section::Kla, 27);
    Reading reading;
    // The remark runs on over lines until one ends in ";" with one more value and ";": "zweite
    // Zeile;J;" closes it with "J" for ResB, and the remark lines are joined with CR LF.
    reading.lines(
        {head + "Erste Zeile", "zweite Zeile;J;", lineWithValues(Section::Kla, 29, {{"KlHinweis", "kurz"}})});
    ASSERT_EQ(reading.records.size(), 2u);
    EXPECT_EQ(reading.text(0, "KlHinweis"), "Erste Zeile\r\nzweite Zeile");
    EXPECT_EQ(std::get<bool>(*reading.value(0, "ResB")), true);
    EXPECT_EQ(reading.text(1, "KlHinweis"), "kurz");

    Reading three;
    // An empty inner line stays as an empty remark line; each record is handed on once its last
    // value is read, so no finish is needed before the entry line opens the next record.
    three.lines({head + "a", "", "c;N;", completeLine("#Seg;x;")});
    EXPECT_EQ(three.text(0, "KlHinweis"), "a\r\n\r\nc");
    EXPECT_EQ(three.records[1].section, Section::Seg);
}

TEST(ExchangeLineReader, InnerRemarkLinesMayStartWithAHashUnlessTheyReadAsARecord) {
    std::string head = lineWithValues(Section::Kla, 27);
    Reading reading;
    // Neither "#1 Start 10 Uhr" nor "#Xyz;N;" is a section line, so both stay in the remark, and
    // "#Xyz;N;" closes it with N for ResB.
    reading.lines({head + "Hinweise:", "#1 Start 10 Uhr", "#Xyz;N;"});
    ASSERT_EQ(reading.records.size(), 1u);
    EXPECT_EQ(reading.text(0, "KlHinweis"), "Hinweise:\r\n#1 Start 10 Uhr\r\n#Xyz");
}

TEST(ExchangeLineReader, ARecordCutShortIsRefusedWithItsLine) {
    std::string head = lineWithValues(Section::Kla, 27);
    struct Case {
        const char* what;
        std::vector<std::string> lines;
        Section section;
        int line;
        std::string field; // the first field missing
    };
    // A full 4.7 entry line; the substr from just after ";v7;" takes the values from the seventh
    // on, so the second line of the broken-name case carries the rest of that record.
    const std::string entry = lineWithValues(Section::Seg, 74);
    const Case cases[] = {
        {"the last record of a truncated file",
         {completeLine("#Reg_V4.7;a;"), lineWithValues(Section::Seg, 2) + "GE"},
         Section::Seg,
         2,
         "Nat"},
        {"a record ending after a ';'", {lineWithValues(Section::Crw, 7)}, Section::Crw, 1, "Crew5Name"},
        {"a skipper name with a line break",
         {lineWithValues(Section::Seg, 5) + "Paul", "sen;" + entry.substr(entry.find(";v7;") + 1)},
         Section::Seg,
         1,
         "StmName"},
        {"a settings line cut short", {lineWithValues(Section::Reg, 20)}, Section::Reg, 1, "TopMargin"},
        {"an open remark at the next record",
         {head + "offen", "weiter", entry},
         Section::Kla,
         1,
         "KlHinweis"},
        {"an open remark at the end", {"Kopf", head + "offen"}, Section::Kla, 2, "KlHinweis"},
        {"the value after a closed remark missing", {head + "a", "b;"}, Section::Kla, 2, "ResB"},
        {"a 4.6 entry line of 68 values",
         {completeLine("#Reg_4.6;x;", ExchangeVersion::V46), lineWithValues(Section::Seg, 68)},
         Section::Seg,
         2,
         "AnzZFP"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Reading reading;
        try {
            // Each line goes in by its own call, so the numbers run on as in a file.
            for (const auto& text : c.lines)
                reading.lines({text});
            reading.finish();
            ADD_FAILURE() << "no read error";
        } catch (const ExchangeReadError& e) {
            EXPECT_EQ(e.problem(), ReadProblem::CutShort);
            EXPECT_EQ(e.section(), c.section);
            EXPECT_EQ(e.line(), c.line);
            EXPECT_EQ(e.field(), c.field);
            EXPECT_NE(e.message().find("Zeile " + std::to_string(c.line) + ": "), std::string::npos)
                << e.message();
        }
        // Whether the error comes at a line or at finish, the record it concerns never reaches
        // records.
        for (const auto& record : reading.records)
            EXPECT_NE(record.section, c.section) << "the record cut short is not handed on";
    }
}

TEST(ExchangeLineReader, AFile46CarriesTheShorterListsOnly) {
    Reading reading;
    // The 4.6 lists end at AnzZFP for an entry (69 values), at Reserve for a result (19) and at
    // KlHinweis for a class (28); any values after these are dropped, and the later fields stay
    // empty.
    reading.lines({completeLine("#Reg_4.6;x;", ExchangeVersion::V46), lineWithValues(Section::Seg, 74),
                   lineWithValues(Section::Er, 21), lineWithValues(Section::Kla, 29)});
    EXPECT_EQ(reading.reader.version(), ExchangeVersion::V46);
    ASSERT_EQ(reading.records.size(), 4u);
    EXPECT_EQ(std::get<int>(*reading.value(1, "AnzZFP")), 69);
    for (auto field : {"Tage", "Sonstiges", "StGeld2", "ResA1", "ResS"})
        EXPECT_FALSE(reading.value(1, field).has_value()) << field;
    EXPECT_EQ(reading.text(2, "Reserve"), "v19");
    EXPECT_FALSE(reading.value(2, "ResS").has_value());
    EXPECT_EQ(reading.text(3, "KlHinweis"), "v28");
    EXPECT_FALSE(reading.value(3, "ResB").has_value());

    Reading full;
    // A 4.7 file reads the same 74 entry values up to ResS.
    full.lines({completeLine("#Reg_V4.7;"), lineWithValues(Section::Seg, 74)});
    EXPECT_EQ(full.reader.version(), ExchangeVersion::V47);
    EXPECT_EQ(std::get<int>(*full.value(1, "ResS")), 74);
}

TEST(ExchangeLineReader, RefusesValuesThatCannotBeReadNamingSectionLineAndField) {
    // A key with blanks is read as a text, while "x1" in LNr, the next value, is not an integer.
    auto letters = readError({completeLine("#Reg_V4.7;"), "#Seg;00  123;x1;"});
    EXPECT_EQ(letters.section(), Section::Seg);
    EXPECT_EQ(letters.line(), 2);
    EXPECT_EQ(letters.field(), "LNr");

    // The '.' codec refuses the decimal comma in Q_Fakt.
    auto decimal = readError({lineWithValues(Section::Kla, 29, {{"Q_Fakt", "1,2"}, {"ReserveF", "0"}})}, '.');
    EXPECT_EQ(decimal.section(), Section::Kla);
    EXPECT_EQ(decimal.field(), "Q_Fakt");

    // The third value "z" of the result line cannot be read for Wf.
    auto result = readError({"#Er;x;1;z;"});
    EXPECT_EQ(result.section(), Section::Er);
    EXPECT_EQ(result.field(), "Wf");
}

TEST(ExchangeLineReader, RefusesNonAsciiTextWhenTheFileIsUtf8) {
    Reading reading;
    reading.reader.refuseNonAscii(true);
    // The comment line with umlauts is no record line, so it is skipped even though non-ASCII text
    // is refused.
    reading.lines({completeLine("#Reg_V4.7;Sommer;"), "Kommentär wird übersprungen"});
    try {
        reading.lines({"#Seg;x;1;;;;Müller;"});
        FAIL() << "no read error";
    } catch (const ExchangeReadError& e) {
        EXPECT_EQ(e.section(), Section::Seg);
        EXPECT_EQ(e.line(), 3);
    }
    EXPECT_EQ(reading.records.size(), 1u);
}
