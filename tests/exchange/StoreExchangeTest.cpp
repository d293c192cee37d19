/*
 * Round-trips a regatta store through the exchange text format. StoreExchangeSource feeds
 * ExchangeWriter, which writes one section line per record with ";" between the fields.
 * ExchangeReader parses the bytes into a StoreExchangeTarget inside a BulkUpdate that is committed
 * afterwards. fillRegatta fills every section, and the tests check that export, import and export
 * again give the same bytes, that the imported values are right, that older "4.6" files can be
 * read, and how crew lines and refused records are handled. The separator given to ValueCodec
 * defaults to ","; with it 1.2 is written as "1,2".
 */
#include "ExchangeLines.h"
#include "RegattaTables.h"
#include "exchange/ExchangeReader.h"
#include "exchange/ExchangeWriter.h"
#include "exchange/StoreExchangeSource.h"
#include "exchange/StoreExchangeTarget.h"
#include "support/ScriptedPlatform.h"

#include <gtest/gtest.h>

#include <sstream>

using namespace kw;
using store::TableId;
using store::Value;
using store::ViewId;

namespace {

// Entry keys that link the entry, crew and result records of the same boat.
const std::string kKey1 = "00       123GER&&&0100";
const std::string kKey2 = "00      4711###&&&0200";

// A regatta that fills every section: settings with an empty picture-name pair, two classes (one
// with a remark of two lines and a ranking factor), entries with umlauts, extra crew, results with
// codes and race protocols.
void fillRegatta(test::RegattaTables& r) {
    r.add(ViewId::Regatta, {{"RegName", Value(std::string("Förde-Pokal"))},
                            {"RegDatum", Value(std::string("14.06.26"))},
                            {"Schiedsrichter", Value(true)},
                            {"KombiWert", Value(2)},
                            {"TopMargin", Value(2.5)},
                            {"Sprache", Value(std::string("Deutsch"))},
                            {"FontHTMKopf", Value(std::string("111111111"))}});
    r.add(ViewId::Klass, {{"KlNr", Value(1)},
                          {"KlName", Value(std::string("Opti A"))},
                          {"Pkt_System", Value(std::string("LPS"))},
                          {"RL_Wert", Value(true)},
                          {"Q_Fakt", Value(1.2)},
                          {"TeamWertung", Value(true)},
                          {"KlHinweis", Value(std::string("Zeile eins\r\nZeile zwei"))},
                          {"ResB", Value(true)}});
    r.add(ViewId::Klass,
          {{"KlNr", Value(2)}, {"KlName", Value(std::string("Kielboote"))}, {"Q_Fakt", Value(0.0)}});
    // The padded Sort value is written empty on export and reads back as null.
    r.add(ViewId::SeSta, {{"SSNr", Value(kKey1)},
                          {"LNr", Value(1)},
                          {"Nat", Value(std::string("GER"))},
                          {"SNr", Value(std::string("123"))},
                          {"StmName", Value(std::string("Müller-Lüdenscheidt"))},
                          {"StmVName", Value(std::string("Jörg"))},
                          {"PKl", Value(std::string("1"))},
                          {"StGeld", Value(42.5)},
                          {"Sort", Value(std::string("       123"))},
                          {"AnzZFP", Value(1)}});
    // This entry sets no AnzZFP, and after the round trip its AnzZFP reads 1.
    r.add(ViewId::SeSta, {{"SSNr", Value(kKey2)},
                          {"LNr", Value(2)},
                          {"SNr", Value(std::string("4711"))},
                          {"StmName", Value(std::string("Weiß"))},
                          {"PKl", Value(std::string("2"))},
                          {"ILC", Value(1.0234)}});
    r.add(ViewId::Crew, {{"SSNr", Value(kKey1)}});
    // Ł is outside Windows-1252 and is written as "?", while Æ is in the set and survives. Because
    // the first export already holds the "?", the re-export still matches it byte for byte.
    r.add(ViewId::Crew, {{"SSNr", Value(kKey2)},
                         {"Crew4Name", Value(std::string("Łukasiewicz"))},
                         {"Crew5VName", Value(std::string("Ælfrida"))}});
    r.add(ViewId::Ergeb, {{"SSNr", Value(kKey1)},
                          {"Wfx", Value(1)},
                          {"Wf", Value(1)},
                          {"GesegRang", Value(std::string("1"))}});
    r.add(ViewId::Ergeb, {{"SSNr", Value(kKey1)},
                          {"Wfx", Value(2)},
                          {"Wf", Value(2)},
                          {"DNF", Value(std::string("RDG"))},
                          {"WiedgutPkt", Value(std::string("2,5"))}});
    r.add(ViewId::Ergeb, {{"SSNr", Value(kKey2)},
                          {"Wfx", Value(1)},
                          {"Wf", Value(1)},
                          {"GestopZeit", Value(std::string("01:02:03"))},
                          {"AnzZFP", Value(2)}});
    r.add(ViewId::Wf, {{"KlWf", Value(std::string("0101G1"))},
                       {"KlNr", Value(std::string("1"))},
                       {"WfNr", Value(std::string("1"))},
                       {"WfArt", Value(std::string("Gültige Wf"))},
                       {"WfStart", Value(std::string("10:05"))},
                       {"BahnLaenge", Value(std::string("4,5"))}});
}

// Fails the test when the writer stops early, but still returns what was written, so the caller's
// comparison shows the partial text.
std::string exportOf(store::DataModule& dm, char separator = ',') {
    std::ostringstream out;
    exchange::StoreExchangeSource source(dm);
    exchange::WriteOutcome outcome =
        exchange::ExchangeWriter(exchange::ValueCodec(separator)).write(source, out);
    EXPECT_TRUE(outcome.completed) << outcome.detail;
    return out.str();
}

// The bulk update is committed whatever the outcome, so records read before a failing line stay
// stored.
exchange::ReadOutcome importInto(store::DataModule& dm, const std::string& bytes, char separator = ',') {
    store::BulkUpdate bulk(dm);
    exchange::StoreExchangeTarget target(dm, {});
    exchange::ReadOutcome outcome =
        exchange::ExchangeReader(exchange::ValueCodec(separator)).read(bytes, target);
    bulk.commit();
    return outcome;
}

store::Value settingsValue(test::RegattaTables& r, const char* field) {
    store::Table& table = r.dm.table(TableId::Regatta);
    // Takes the first regatta record in the order of the empty key; at throws when the table is
    // empty.
    store::RecordId first = table.ordered(std::string()).ids().at(0);
    return table.record(first)[static_cast<std::size_t>(table.layout().requireField(field))];
}

} // namespace

TEST(StoreExchange, ExportImportExportGivesTheSameBytes) {
    test::TempDir dir;
    test::RegattaTables original(dir.path(), "Sommer");
    fillRegatta(original);
    std::string first = exportOf(original.dm);

    test::RegattaTables copy(dir.path(), "Kopie");
    exchange::ReadOutcome outcome = importInto(copy.dm, first);
    ASSERT_TRUE(outcome.completed) << outcome.detail;
    // 1 regatta, 2 classes, 2 entries, 2 crew, 3 results and 1 protocol make 11 records.
    EXPECT_EQ(outcome.records, 1 + 2 + 2 + 2 + 3 + 1);
    EXPECT_EQ(exportOf(copy.dm), first);

    // The remark holds a CR LF, so the class line is split across two physical lines. The first CR
    // LF after the start of the class line must be the one just before "Zeile zwei;J;".
    EXPECT_EQ(first.find("\r\n", first.find("#Kla;1;")) + 2, first.find("Zeile zwei;J;\r\n"))
        << "the remark goes on in a second physical line";
    // "\xF6" is ö in Windows-1252.
    EXPECT_NE(first.find("F\xF6rde-Pokal"), std::string::npos) << "umlauts are written in Windows-1252";
    EXPECT_NE(first.find(";,:;"), std::string::npos) << "an empty picture-name pair is written as \",:\"";
    EXPECT_NE(first.find(";1,2;"), std::string::npos);
    EXPECT_EQ(first.find("       123;"), std::string::npos) << "the sort key is written empty";
}

TEST(StoreExchange, ImportedRecordsCarryTheStoredValues) {
    test::TempDir dir;
    test::RegattaTables original(dir.path(), "Sommer");
    fillRegatta(original);
    test::RegattaTables copy(dir.path(), "Kopie");
    ASSERT_TRUE(importInto(copy.dm, exportOf(original.dm)).completed);

    EXPECT_EQ(store::valueText(copy.value(TableId::Klassen, {Value(1)}, "KlHinweis")),
              "Zeile eins\r\nZeile zwei");
    EXPECT_TRUE(store::valueBool(copy.value(TableId::Klassen, {Value(1)}, "ResB")));
    EXPECT_TRUE(store::valueBool(copy.value(TableId::Klassen, {Value(1)}, "TeamWertung")));
    EXPECT_DOUBLE_EQ(store::valueNumber(copy.value(TableId::Klassen, {Value(1)}, "Q_Fakt")), 1.2);
    EXPECT_EQ(store::valueText(settingsValue(copy, "GrafikName")), ",;");
    EXPECT_EQ(store::valueText(settingsValue(copy, "RegName")), "Förde-Pokal");
    EXPECT_EQ(store::valueText(copy.value(TableId::Segler, {Value(kKey1)}, "StmName")),
              "Müller-Lüdenscheidt");
    EXPECT_TRUE(store::isNull(copy.value(TableId::Segler, {Value(kKey1)}, "Sort")));
    EXPECT_EQ(store::valueInt(copy.value(TableId::Segler, {Value(kKey2)}, "AnzZFP")), 1) << "0 travels as 1";
    // The "?" written for Ł is read back as a plain question mark.
    EXPECT_EQ(store::valueText(copy.value(TableId::Crew, {Value(kKey2)}, "Crew4Name")), "?ukasiewicz")
        << "a character outside Windows-1252 becomes \"?\"";
    EXPECT_EQ(store::valueText(copy.value(TableId::Crew, {Value(kKey2)}, "Crew5VName")), "Ælfrida");
    EXPECT_EQ(store::valueText(copy.value(TableId::Ergeb, {Value(kKey1), Value(2)}, "WiedgutPkt")), "2,5");
}

namespace {

// An entry line of a "4.6" file: its 69 values, the last one the Z-flag count.
std::string entryLine46(const std::string& key) {
    // The key plus five values fill slots 0 to 5. The loop adds slots 6 to 67 with an empty value
    // that matches each field's mark: "0" for numbers, "N" for logicals and nothing otherwise. The
    // final "2" is value 69, the Z-flag count.
    std::string line = "#Seg;" + key + ";3;GER;123;;Meyer;";
    int written = 6;
    const auto& fields = exchange::sectionLayout(exchange::Section::Seg).fields;
    for (; written < 68; ++written) {
        auto mark = fields[static_cast<std::size_t>(written)].mark;
        line += mark == exchange::FieldMark::Integer || mark == exchange::FieldMark::Float ? "0;"
                : mark == exchange::FieldMark::Logical                                     ? "N;"
                                                                                           : ";";
    }
    return line + "2;";
}

} // namespace

TEST(StoreExchange, AFile46LeavesTheNewerEntryFieldsAtTheirDefaults) {
    test::TempDir dir;
    test::RegattaTables r(dir.path(), "Alt");
    using exchange::ExchangeVersion;
    // The "#Reg_V4.6" line marks the file as version 4.6. On import, the result's old codes RAF
    // and DPL are stored as RET and DPI.
    std::string bytes =
        test::completeLine("#Reg_V4.6;Alte Datei;", ExchangeVersion::V46) + "\r\n" + entryLine46(kKey1) +
        "\r\n" +
        test::completeLine("#Er;" + kKey1 + ";1;1;123;GER;;RAF;;;;;;;;;DPL;;0;", ExchangeVersion::V46) +
        "\r\n";
    exchange::ReadOutcome outcome = importInto(r.dm, bytes);
    ASSERT_TRUE(outcome.completed) << outcome.detail;
    EXPECT_EQ(store::valueText(r.value(TableId::Segler, {Value(kKey1)}, "StmName")), "Meyer");
    EXPECT_EQ(store::valueInt(r.value(TableId::Segler, {Value(kKey1)}, "AnzZFP")), 2);
    // These entry fields are not in a 4.6 line and stay null.
    for (const char* field : {"Tage", "Sonstiges", "StGeld2", "ResA1", "ResS"})
        EXPECT_TRUE(store::isNull(r.value(TableId::Segler, {Value(kKey1)}, field))) << field;
    EXPECT_EQ(store::valueText(r.value(TableId::Ergeb, {Value(kKey1), Value(1)}, "BerechRang")), "RET");
    EXPECT_EQ(store::valueText(r.value(TableId::Ergeb, {Value(kKey1), Value(1)}, "DNF")), "DPI");
}

TEST(StoreExchange, CrewLinesGoIntoTheRecordOfTheirEntryKey) {
    test::TempDir dir;
    test::RegattaTables r(dir.path(), "Crew");
    // The record rules give every entry its extra-crew record; the crew line then fills it.
    r.add(ViewId::Crew, {{"SSNr", Value(kKey1)}});
    store::View& crew = r.dm.view(ViewId::Crew);
    // The crew view is filtered to the second key while the import runs. Both crew lines are
    // stored regardless, and the import then restores the view's filter.
    crew.setFilter("SSNr = '" + kKey2 + "'");
    crew.setFiltered(true);
    std::string bytes = test::completeLine("#Crw;" + kKey1 + ";Hansen;Ole;") + "\r\n" +
                        test::completeLine("#Crw;" + kKey2 + ";Jessen;Svea;") + "\r\n";
    ASSERT_TRUE(importInto(r.dm, bytes).completed);
    // kKey1's crew record already existed and is filled; kKey2 gets a new one, which makes two.
    EXPECT_EQ(r.dm.table(TableId::Crew).recordCount(), 2);
    EXPECT_EQ(store::valueText(r.value(TableId::Crew, {Value(kKey1)}, "Crew4Name")), "Hansen");
    EXPECT_EQ(store::valueText(r.value(TableId::Crew, {Value(kKey2)}, "Crew4VName")), "Svea");
    EXPECT_TRUE(crew.filtered()) << "the view gets its filter back";
    EXPECT_EQ(crew.filter(), "SSNr = '" + kKey2 + "'");
}

TEST(StoreExchange, ARefusedRecordFailsItsSectionAndEndsTheImport) {
    test::TempDir dir;
    test::RegattaTables r(dir.path(), "Doppelt");
    r.add(ViewId::Klass, {{"KlNr", Value(1)}, {"KlName", Value(std::string("Vorhanden"))}});
    std::string klass2 = "#Kla;2;Neu;K;;R;;LPS;N;0;1;N;P;N;N;0;0;;;;J;;0;1;0;0;0;;;N;\r\n";
    std::string klass1 = "#Kla;1;Doppelt;K;;R;;LPS;N;0;1;N;P;N;N;0;0;;;;J;;0;1;0;0;0;;;N;\r\n";
    std::string entry = test::completeLine("#Seg;" + kKey1 + ";1;") + "\r\n";
    exchange::ReadOutcome outcome = importInto(r.dm, klass2 + klass1 + entry);
    EXPECT_FALSE(outcome.completed);
    EXPECT_EQ(outcome.errorNumber, 853);
    EXPECT_EQ(outcome.line, 2);
    EXPECT_EQ(r.dm.table(TableId::Klassen).recordCount(), 2) << "the class before the failure stays";
    EXPECT_EQ(store::valueText(r.value(TableId::Klassen, {Value(1)}, "KlName")), "Vorhanden");
    EXPECT_EQ(r.dm.table(TableId::Segler).recordCount(), 0) << "nothing after the failure is stored";
    EXPECT_FALSE(r.dm.view(ViewId::Klass).isEditing());
}

TEST(StoreExchange, WithoutAnExtraCrewTableOnlyEmptyCrewLinesAreTaken) {
    test::TempDir dir;
    test::RegattaTables r(dir.path(), "OhneCrew", /*withCrew=*/false);
    // A crew line with empty names is accepted without the extra-crew table. One that carries a
    // name fails with error 855.
    EXPECT_TRUE(importInto(r.dm, test::completeLine("#Crw;" + kKey1 + ";;;") + "\r\n").completed);
    exchange::ReadOutcome outcome =
        importInto(r.dm, test::completeLine("#Crw;" + kKey1 + ";Hansen;") + "\r\n");
    EXPECT_FALSE(outcome.completed);
    EXPECT_EQ(outcome.errorNumber, 855);
}
