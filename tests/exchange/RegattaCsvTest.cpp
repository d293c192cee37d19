/*
 * Runs the CSV export and import of a regatta against real tables in a temporary folder, with a
 * scripted platform that answers the file dialogs and message boxes. The fixture opens a new
 * regatta and marks it unchanged; it counts group-assignment undos and class-parameter rebuilds.
 * importer() and exporter() build the commands over the same data module and file group. The tests
 * cover dialog settings, replacing files and files that fail, the error numbers and messages for
 * bad input, and the record rules during an import. They also check that every stored record is
 * taken out again when a table refuses one.
 */
#include "ExchangeLines.h"
#include "exchange/ExchangeMessages.h"
#include "exchange/RegattaCsvExport.h"
#include "exchange/RegattaCsvImport.h"
#include "platform/MessageBox.h"
#include "store/ClassParams.h"
#include "store/DataModule.h"
#include "store/RecordRules.h"
#include "store/RegattaFileGroup.h"
#include "store/RuleState.h"
#include "store/TableLayouts.h"
#include "support/ScriptedPlatform.h"
#include "util/ErrorContext.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>

using namespace kw;
using platform::Answer;
using platform::MsgKind;
using store::TableId;
using store::ViewId;

namespace {

std::string readFile(const std::string& path) {
    // Binary mode keeps CR LF and the Windows-1252 bytes as they are.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string errorNumberBox(int number) {
    // The box text for an error number; the trailing "*" is read by the message expectations as
    // "any rest", as in "Zeile *" below.
    return "Fehler-Nr.:  " + std::to_string(number) + "\r*";
}

// A complete record line of the exchange file with its line end.
std::string line(const std::string& start) {
    return test::completeLine(start) + "\r\n";
}

// An open, new regatta in a temporary folder with the export and import commands of the main menu.
class RegattaCsvTest : public ::testing::Test {
protected:
    void SetUp() override {
        files.setRegattaFolder(dir.path());
        ASSERT_TRUE(files.newRegatta());
        // Marking the new regatta unchanged makes isChanged show only what a test does.
        files.markUnchanged();
        files.links().undoGroupAssignment = [this] { ++groupAssignmentsUndone; };
    }

    void addClass(int number, const std::string& name) {
        store::View& k = dm.view(ViewId::Klass);
        ASSERT_TRUE(k.insert());
        k.setInt("KlNr", number);
        k.setText("KlName", name);
        ASSERT_TRUE(k.post());
    }

    exchange::RegattaCsvImport importer(char separator = ',') {
        // Counts each rebuild and notes whether importRunning was set at that moment.
        auto rebuild = [this] {
            ++classParamRebuilds;
            importRunningAtRebuild = ruleState.importRunning;
        };
        // ExchangeOptions carries the decimal separator, ',' by default, so a case can read a file
        // as on a point system.
        return exchange::RegattaCsvImport(dm, files, ruleState, p.platform, errors, rebuild,
                                          exchange::ExchangeOptions{separator});
    }
    exchange::RegattaCsvExport exporter() {
        return exchange::RegattaCsvExport(dm, files, p.platform, errors);
    }

    int classCount() { return dm.table(TableId::Klassen).recordCount(); }

    test::TempDir dir;
    test::ScriptedPlatform p;
    store::DataModule dm{store::WriteSafety::Fast};
    store::ClassParams params;
    util::ErrorContext errors;
    store::FileCopier copier;
    // Members are built in declaration order, so dm, params, errors and copier exist before files
    // takes them.
    store::RegattaFileGroup files{dm, params, p.platform, errors, copier};
    store::RuleState ruleState;
    int groupAssignmentsUndone = 0;
    int classParamRebuilds = 0;
    bool importRunningAtRebuild = false;
};

// A full class line of 29 values for class 3 "Pirat", with RL_Wert N and a factor of 0, which is
// not stored on reading.
const std::string kClassLine =
    "#Kla;3;Pirat;K;Klassen-Wertung;R;Rangplatz;BPS;N;0;2;N;P;N;N;0;0;;;;J;;0;1;0;0;0;;;N;\r\n";
const std::string kEntryLine = line("#Seg;00       123GER&&&0300;1;GER;123;");

} // namespace

TEST_F(RegattaCsvTest, ExportProposesTheRegattaNameAndWritesItWithTheVersion) {
    addClass(1, "Opti A");
    // Sommer.csv is chosen, yet the file written is Sommer_V4.7.csv, and the chosen name is never
    // created.
    p.files.queue(dir.file("Sommer.csv"));
    EXPECT_TRUE(exporter().run());
    ASSERT_EQ(p.files.requests().size(), 1u);
    const auto& request = p.files.requests()[0];
    EXPECT_EQ(request.title, "CSV-Datei Speichern unter...");
    EXPECT_EQ(request.filter, "CSV-Datei (*.csv)|*.csv");
    EXPECT_EQ(request.defaultExtension, "csv");
    // The proposed name is the regatta's main file name with ".csv".
    EXPECT_EQ(request.fileName, std::filesystem::path(files.mainName()).replace_extension(".csv").string());
    EXPECT_FALSE(std::filesystem::exists(dir.file("Sommer.csv")));
    std::string written = readFile(dir.file("Sommer_V4.7.csv"));
    EXPECT_TRUE(written.starts_with("#Reg_V4.7;"));
    EXPECT_NE(written.find("\r\n#Kla;1;Opti A;"), std::string::npos);
    EXPECT_EQ(groupAssignmentsUndone, 1);
}

TEST_F(RegattaCsvTest, ARecordStillBeingTypedIsStoredBeforeTheExport) {
    addClass(1, "Opti A");
    store::View& klassen = dm.view(ViewId::Klassen);
    ASSERT_TRUE(klassen.findKey({store::Value(1)}));
    ASSERT_TRUE(klassen.edit());
    // The changed name is not posted; the export posts it first, so the file holds the new name
    // and the view is no longer editing.
    klassen.setText("KlName", "Opti B");
    p.files.queue(dir.file("Sommer.csv"));
    EXPECT_TRUE(exporter().run());
    EXPECT_FALSE(klassen.isEditing());
    EXPECT_NE(readFile(dir.file("Sommer_V4.7.csv")).find("#Kla;1;Opti B;"), std::string::npos);
}

TEST_F(RegattaCsvTest, TheDialogsStartInTheFolderChosenLast) {
    auto csvExport = exporter();
    // The first dialog starts in the folder set from outside; choosing a file makes that file's
    // folder the last folder, so the cancelled second dialog starts there.
    csvExport.setLastFolder("/aus/den/Einstellungen");
    p.files.queue(dir.file("Sommer.csv"));
    ASSERT_TRUE(csvExport.run());
    p.files.queue(std::nullopt);
    csvExport.run();
    ASSERT_EQ(p.files.requests().size(), 2u);
    EXPECT_EQ(p.files.requests()[0].startFolder, "/aus/den/Einstellungen");
    EXPECT_EQ(p.files.requests()[1].startFolder, dir.path());
    EXPECT_EQ(csvExport.lastFolder(), dir.path());

    auto csvImport = importer();
    writeFile(dir.file("Daten.csv"), line("#Reg_V4.7;x;"));
    p.messages.expect(MsgKind::Information, exchange::kImportSucceeded);
    // importFrom sets the import's last folder too, so its dialog, the third request, starts in
    // dir.
    ASSERT_TRUE(csvImport.importFrom(dir.file("Daten.csv")));
    p.files.queue(std::nullopt);
    csvImport.run();
    EXPECT_EQ(p.files.requests()[2].startFolder, dir.path());
}

TEST_F(RegattaCsvTest, ExportAsksBeforeReplacingAFileAndStopsSilentlyOnCancel) {
    // A cancelled dialog returns false and shows no message.
    p.files.queue(std::nullopt);
    EXPECT_FALSE(exporter().run());
    EXPECT_TRUE(p.messages.shown().empty());

    writeFile(dir.file("Sommer_V4.7.csv"), "alt");
    // An existing file needs a Yes to be replaced; No keeps its bytes.
    p.messages.expect(MsgKind::Warning, exchange::kOverwriteQuestion, Answer::No);
    EXPECT_FALSE(exporter().exportTo(dir.file("Sommer_V4.7.csv")));
    EXPECT_EQ(readFile(dir.file("Sommer_V4.7.csv")), "alt");

    p.messages.expect(MsgKind::Warning, exchange::kOverwriteQuestion, Answer::Yes);
    EXPECT_TRUE(exporter().exportTo(dir.file("Sommer_V4.7.csv")));
    EXPECT_TRUE(readFile(dir.file("Sommer_V4.7.csv")).starts_with("#Reg_V4.7;"));
}

TEST_F(RegattaCsvTest, ExportReportsAFileThatCannotBeCreatedOrWritten) {
    // A file in a missing folder cannot be created.
    p.messages.expect(MsgKind::Error, exchange::kExportCreateError);
    EXPECT_FALSE(exporter().exportTo(dir.file("fehlt/Sommer_V4.7.csv")));

    // /dev/full opens but refuses writes, so the write error 841 and the export failure follow the
    // overwrite question, and the error context is back at 0 afterwards.
    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no device that refuses writes";
    p.messages.expect(MsgKind::Warning, exchange::kOverwriteQuestion, Answer::Yes);
    p.messages.expect(MsgKind::Error, errorNumberBox(841));
    p.messages.expect(MsgKind::Error, exchange::kExportFailed);
    EXPECT_FALSE(exporter().exportTo("/dev/full"));
    EXPECT_EQ(errors.current(), 0);
}

TEST_F(RegattaCsvTest, ImportAddsTheRecordsAndAsksToSaveUnderANewName) {
    // Settings, class and entry line; the import dialog is answered with this file.
    writeFile(dir.file("Daten.csv"), line("#Reg_V4.7;Herbstpokal;") + kClassLine + kEntryLine);
    p.files.queue(dir.file("Daten.csv"));
    p.messages.expect(MsgKind::Information, exchange::kImportSucceeded);
    EXPECT_TRUE(importer().run());
    EXPECT_EQ(p.files.requests().at(0).title, "CSV-Datei mit Regatta-Daten öffnen...");
    EXPECT_EQ(p.files.requests().at(0).filter, "CSV-Datei (*.csv)|*.csv");
    EXPECT_EQ(classCount(), 1);
    EXPECT_EQ(dm.table(TableId::Segler).recordCount(), 1);
    EXPECT_EQ(classParamRebuilds, 2) << "before the first entry, and with the entry counts";
    EXPECT_TRUE(importRunningAtRebuild) << "the record rules know that an import is running";
    EXPECT_FALSE(ruleState.importRunning);
    EXPECT_TRUE(files.isChanged());
    EXPECT_EQ(groupAssignmentsUndone, 1);
    // The busy state was entered once and left again.
    EXPECT_EQ(p.desktop.busyCount, 1);
    EXPECT_EQ(p.desktop.busyDepth, 0);
    EXPECT_EQ(errors.current(), 0);
}

TEST_F(RegattaCsvTest, ImportOfAMissingFileWarnsAndImportsNothing) {
    std::string path = dir.file("weg.csv");
    // The message names the path between CRs.
    p.messages.expect(MsgKind::Warning,
                      "Die CSV-Datei mit den Regattadaten\r" + path + "\rwurde nicht gefunden!");
    EXPECT_FALSE(importer().importFrom(path));
    EXPECT_FALSE(files.isChanged());
}

TEST_F(RegattaCsvTest, BadInputShowsTheErrorNumberOfItsSectionAndNoSuccess) {
    struct Case {
        const char* what;
        std::string bytes;
        char separator;
        int errorNumber;
        int classesKept;
    };
    std::string classWithFactor = kClassLine;
    // Replaces ";N;0;2;" (7 characters) to set RL_Wert to J and the factor to 1,2, which is
    // refused with the class number 853 on a '.' system and read on a ',' system.
    classWithFactor.replace(classWithFactor.find(";N;0;2;"), 7, ";J;1,2;2;");
    // Any bad value refuses the whole file, so no class is kept. An 11-digit sail number and a
    // rank of 1001 fail on the length of their field, and a name broken over two lines fails like
    // a truncated line.
    const Case cases[] = {
        {"letters in an integer field", kClassLine + line("#Seg;x;eins;"), ',', 854, 0},
        {"a factor written on a comma system, read on a point system", line("#Reg_V4.7;a;") + classWithFactor,
         '.', 853, 0},
        {"the same factor read on a comma system", line("#Reg_V4.7;a;") + classWithFactor, ',', 0, 1},
        {"not an exchange file", "Name;Vorname\r\nMeier;Jan\r\n", ',', 851, 0},
        {"UTF-8 umlauts", kClassLine + line("#Seg;x;1;GER;1;;M\xC3\xBCller;"), ',', 854, 0},
        {"a truncated file", kClassLine + "#Seg;00       124GER&&&0300;2;GE", ',', 854, 0},
        {"a skipper name broken over two lines",
         kClassLine + "#Seg;00       124GER&&&0300;2;GER;124;;Paul\r\n" + "sen;Jan;;;SVX;\r\n", ',', 854, 0},
        {"a settings line with a float of the wrong form",
         line("#Reg_V4.7;a;;;N;;N;;N;N;N;N;0;N;N;N;;;;N;N;1.5;"), ',', 852, 0},
        {"a sail number longer than its field",
         kClassLine + line("#Seg;00       124GER&&&0300;2;GER;12345678901;"), ',', 854, 0},
        {"a rank of 1001 in a field of three characters",
         kClassLine + line("#Er;00       124GER&&&0300;1;1;124;GER;1001;"), ',', 856, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        test::TempDir here;
        std::string path = here.file("Daten.csv");
        writeFile(path, c.bytes);
        // A refused file shows the error number, then the nothing-imported text: with "Die Datei"
        // for input without section lines, and with "Zeile" and the line for any other error.
        if (c.errorNumber) {
            p.messages.expect(MsgKind::Error, errorNumberBox(c.errorNumber));
            p.messages.expect(MsgKind::Error, std::string(exchange::kImportNothingImported) +
                                                  (c.errorNumber == 851 ? "Die Datei*" : "Zeile *"));
        } else
            p.messages.expect(MsgKind::Information, exchange::kImportSucceeded);
        EXPECT_EQ(importer(c.separator).importFrom(path), c.errorNumber == 0);
        EXPECT_EQ(classCount(), c.classesKept);
        // The error context is back at 0 after every case, refused or not.
        EXPECT_EQ(errors.current(), 0);
        EXPECT_TRUE(p.messages.allExpectedShown());
        // Start every case on an empty regatta.
        files.markUnchanged();
        // The regatta was marked unchanged just before, so it is closed with nothing left to save.
        ASSERT_TRUE(files.closeRegatta());
        // The new regatta's working tables must outlive this case's folder, which goes at its end.
        files.setRegattaFolder(dir.path());
        ASSERT_TRUE(files.newRegatta());
    }
}

TEST_F(RegattaCsvTest, TheImportDiagnosticNamesLineAndField) {
    writeFile(dir.file("Daten.csv"), kClassLine + line("#Seg;x;eins;"));
    p.messages.expect(MsgKind::Error, errorNumberBox(854));
    // The detail gives line, value and field, and the integer range -32768 to 32767.
    p.messages.expect(
        MsgKind::Error,
        std::string(exchange::kImportNothingImported) +
            "Zeile 2: Der Wert \"eins\" im Feld LNr ist keine ganze Zahl von -32768 bis 32767.");
    auto import = importer();
    EXPECT_FALSE(import.importFrom(dir.file("Daten.csv")));
    // lastOutcome keeps the line and detail after importFrom returns.
    EXPECT_EQ(import.lastOutcome().line, 2);
    EXPECT_NE(import.lastOutcome().detail.find("LNr"), std::string::npos) << import.lastOutcome().detail;
}

// A logical field holds "J" or "N": any other text refuses the file, naming line and field, where it
// was once read as "N" without a word.
TEST_F(RegattaCsvTest, ALogicalFieldWithAnotherTextRefusesTheFile) {
    struct Case {
        std::string bytes;
        int errorNumber;
        std::string message;
    };
    // A complete record line with field n (1-based) holding `value`.
    const auto withField = [](const std::string& start, int n, const std::string& value) {
        std::string text = line(start);
        // pos starts at the ";" that ends the mark and moves n - 1 more times, so for n = 1 field
        // 1 is replaced; completeLine makes sure that every field up to n has its ";".
        std::size_t pos = text.find(';');
        for (int i = 1; i < n; ++i)
            pos = text.find(';', pos + 1);
        const std::size_t end = text.find(';', pos + 1);
        return text.replace(pos + 1, end - pos - 1, value);
    };
    // Field 4 of the settings is Schiedsrichter, and fields 43 and 45 of an entry are MeldeKarte
    // and CheckIn; "1", which TeamWertung reads as true, is no logical here.
    const Case cases[] = {
        {withField("#Reg_V4.7;Herbstpokal;", 4, "t"), 852,
         "Zeile 1: Der Wert \"t\" im Feld Schiedsrichter ist kein Wahrheitswert."},
        {kClassLine + withField("#Seg;00       123GER&&&0300;1;GER;123;", 45, "ja"), 854,
         "Zeile 2: Der Wert \"ja\" im Feld CheckIn ist kein Wahrheitswert."},
        {kClassLine + withField("#Seg;00       123GER&&&0300;1;GER;123;", 43, "1"), 854,
         "Zeile 2: Der Wert \"1\" im Feld MeldeKarte ist kein Wahrheitswert."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        writeFile(dir.file("Daten.csv"), c.bytes);
        p.messages.expect(MsgKind::Error, errorNumberBox(c.errorNumber));
        p.messages.expect(MsgKind::Error, std::string(exchange::kImportNothingImported) + c.message);
        EXPECT_FALSE(importer().importFrom(dir.file("Daten.csv")));
        EXPECT_EQ(classCount(), 0);
        EXPECT_TRUE(p.messages.allExpectedShown());
    }
}

TEST_F(RegattaCsvTest, WithTheRecordRulesEveryImportedEntryGetsItsCrewRecordWithoutTheEntryChecks) {
    store::RecordRules rules(dm, params, p.messages, errors);
    // The rules are installed over the same data module, and a change they make marks the file
    // group changed.
    rules.links().markChanged = [this] { files.markChanged(); };
    rules.install();
    // The entry names class 7, which the file does not define: typed in, the entry would be refused.
    std::string entries =
        line("#Seg;00       123GER&&&0700;1;GER;123;") + line("#Seg;00       124GER&&&0700;2;GER;124;");
    // The crew line comes after both entries and carries the second entry's key.
    writeFile(dir.file("Daten.csv"), line("#Reg_V4.7;Herbstpokal;") + kClassLine + entries +
                                         line("#Crw;00       124GER&&&0700;Hansen;"));
    p.messages.expect(MsgKind::Information, exchange::kImportSucceeded);
    // The rebuild is the rules' own class-parameter rebuild, so params learns of the imported
    // classes.
    exchange::RegattaCsvImport import(dm, files, rules.state(), p.platform, errors,
                                      [&rules] { rules.classParamsRebuild().rebuild(); });
    ASSERT_TRUE(import.importFrom(dir.file("Daten.csv")));
    EXPECT_EQ(dm.table(TableId::Segler).recordCount(), 2);
    store::Table& crew = dm.table(TableId::Crew);
    EXPECT_EQ(crew.recordCount(), 2) << "one crew record per entry, the crew line filled the second";
    auto filled = crew.findPrimary({store::Value(std::string("00       124GER&&&0700"))});
    ASSERT_TRUE(filled.has_value());
    // Field 1 of the crew record holds the name from the crew line.
    EXPECT_EQ(store::valueText(crew.record(*filled)[1]), "Hansen");
    EXPECT_TRUE(params.at(3).Defined) << "the class parameters know the imported class";
}

// The file's class line says no entries; the class page and the results checks count the two
// imported entries at once.
TEST_F(RegattaCsvTest, TheEntryCountsFollowTheImportedEntriesAtOnce) {
    store::RecordRules rules(dm, params, p.messages, errors);
    rules.install();
    // Two entries of class 3: the primary class is the 32nd field of an entry line, after the four
    // factors ILC, GPH, PLT and PLD.
    const std::string toClass = std::string(24, ';') + "0;0;0;0;3;";
    writeFile(dir.file("Daten.csv"), line("#Reg_V4.7;Herbstpokal;") + kClassLine +
                                         line("#Seg;00       123GER&&&0300;1;GER;123" + toClass) +
                                         line("#Seg;00       124GER&&&0300;2;GER;124" + toClass));
    p.messages.expect(MsgKind::Information, exchange::kImportSucceeded);
    exchange::RegattaCsvImport import(dm, files, rules.state(), p.platform, errors,
                                      [&rules] { rules.classParamsRebuild().rebuild(); });
    ASSERT_TRUE(import.importFrom(dir.file("Daten.csv")));
    store::View& classes = dm.view(ViewId::Klassen);
    ASSERT_TRUE(classes.locate("KlNr", {store::Value(3)}));
    EXPECT_EQ(classes.asInt("Anz_Segler"), 2);
    EXPECT_EQ(params.at(3).EntryCount, 2);
}

TEST_F(RegattaCsvTest, CrewLinesBeforeTheirEntryKeepTheirNames) {
    store::RecordRules rules(dm, params, p.messages, errors);
    rules.links().markChanged = [this] { files.markChanged(); };
    rules.install();
    // early has its crew line before its entry, none has no entry at all, and late's crew line
    // writes the key with "ger" in small letters.
    const std::string early = "00       124GER&&&0300", late = "00       125GER&&&0300",
                      none = "00       999GER&&&0300";
    writeFile(dir.file("Daten.csv"),
              line("#Reg_V4.7;Herbstpokal;") + kClassLine + line("#Crw;" + early + ";Hansen;Ole;") +
                  line("#Crw;" + none + ";Ohneboot;") + line("#Seg;" + early + ";1;GER;124;") +
                  line("#Crw;00       125ger&&&0300;Jessen;Svea;") + line("#Seg;" + late + ";2;GER;125;"));
    p.messages.expect(MsgKind::Information, exchange::kImportSucceeded);
    exchange::RegattaCsvImport import(dm, files, rules.state(), p.platform, errors,
                                      [&rules] { rules.classParamsRebuild().rebuild(); });
    ASSERT_TRUE(import.importFrom(dir.file("Daten.csv")));
    store::Table& crew = dm.table(TableId::Crew);
    // Returns "(none)" when no crew record has the key, so a missing record shows in the failure
    // text.
    auto name = [&](const std::string& key, int field) {
        auto id = crew.findPrimary({store::Value(key)});
        return id ? store::valueText(crew.record(*id)[static_cast<std::size_t>(field)])
                  : std::string("(none)");
    };
    EXPECT_EQ(name(early, 1), "Hansen");
    EXPECT_EQ(name(early, 2), "Ole");
    EXPECT_EQ(name(late, 1), "Jessen") << "a key in other case belongs to the same entry";
    EXPECT_EQ(name(none, 1), "Ohneboot") << "a crew line whose entry never comes keeps its own key";
    // Three crew records: one for each entry, found by key, and one kept under the key that no
    // entry has.
    EXPECT_EQ(crew.recordCount(), 3);
}

TEST_F(RegattaCsvTest, ARecordTheTablesRefuseTakesOutEveryRecordStoredBeforeIt) {
    store::RecordRules rules(dm, params, p.messages, errors);
    rules.links().markChanged = [this] { files.markChanged(); };
    rules.install();
    // The state before the import is class 1 and the settings name Frühjahrspreis, marked
    // unchanged.
    addClass(1, "Opti");
    store::View& regatta = dm.view(ViewId::Regatta);
    ASSERT_TRUE(regatta.edit());
    regatta.setText("RegName", "Frühjahrspreis");
    ASSERT_TRUE(regatta.post());
    files.markUnchanged();
    const std::string entries =
        line("#Seg;00       123GER&&&0300;1;GER;123;") + line("#Seg;00       124GER&&&0300;2;GER;124;");
    const std::string crew = line("#Crw;00       124GER&&&0300;Hansen;");
    // The third entry has the key of the first: the entry table refuses it after two entries, their
    // crew records, a class and the settings were stored.
    writeFile(dir.file("Doppelt.csv"), line("#Reg_V4.7;Herbstpokal;") + kClassLine + entries + crew +
                                           line("#Seg;00       123GER&&&0300;3;GER;123;"));
    p.messages.expect(MsgKind::Error, errorNumberBox(854));
    p.messages.expect(MsgKind::Error, std::string(exchange::kImportNothingImported) + "Zeile 6*");
    exchange::RegattaCsvImport import(dm, files, rules.state(), p.platform, errors,
                                      [&rules] { rules.classParamsRebuild().rebuild(); });
    EXPECT_FALSE(import.importFrom(dir.file("Doppelt.csv")));
    EXPECT_TRUE(p.messages.allExpectedShown());

    // In memory and in the working files the regatta is as it was before the import.
    for (const bool inFile : {false, true}) {
        SCOPED_TRACE(inFile ? "working files" : "tables in memory");
        std::map<TableId, std::unique_ptr<store::Table>> reread;
        // For the working files, each table is opened again from its path into a new Table kept in
        // reread, so the reference returned stays valid through the loop body.
        auto table = [&](TableId id) -> const store::Table& {
            if (!inFile) return dm.table(id);
            auto& t = reread[id];
            t = std::make_unique<store::Table>(store::layoutOf(id));
            t->open(dm.table(id).path());
            return *t;
        };
        EXPECT_EQ(table(TableId::Klassen).recordCount(), 1);
        EXPECT_EQ(table(TableId::Segler).recordCount(), 0);
        EXPECT_EQ(table(TableId::Crew).recordCount(), 0);
        const store::Table& settings = table(TableId::Regatta);
        ASSERT_EQ(settings.recordCount(), 1);
        // The position of RegName in the settings layout.
        const auto name = static_cast<std::size_t>(settings.layout().requireField("RegName"));
        EXPECT_EQ(store::valueText(settings.record(settings.ordered("").ids().front())[name]),
                  "Frühjahrspreis");
    }
    EXPECT_FALSE(params.at(3).Defined) << "the class parameters forget the class taken out";
    EXPECT_TRUE(params.at(1).Defined);
    // isChanged is false, as it was before the import.
    EXPECT_FALSE(files.isChanged());
    EXPECT_EQ(regatta.asText("RegName"), "Frühjahrspreis") << "the view reads the record again";

    // The keys of the records taken out are free again: the file without the doubled entry imports.
    writeFile(dir.file("Richtig.csv"), line("#Reg_V4.7;Herbstpokal;") + kClassLine + entries + crew);
    p.messages.expect(MsgKind::Information, exchange::kImportSucceeded);
    ASSERT_TRUE(import.importFrom(dir.file("Richtig.csv")));
    // Class 1 from before, plus class 3 from the file.
    EXPECT_EQ(classCount(), 2);
    EXPECT_EQ(dm.table(TableId::Segler).recordCount(), 2);
    EXPECT_EQ(dm.table(TableId::Crew).recordCount(), 2);
    EXPECT_TRUE(params.at(3).Defined);
}
