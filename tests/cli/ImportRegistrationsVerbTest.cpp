// kielwasser-cli import-registrations with the shipped example: the 60 boats go into the example
// regatta with their protocol, a second import changes nothing, and files that cannot be read are
// refused without touching the regatta.

#include "cli/CommandLine.h"
#include "exchange/RegistrationMap.h"
#include "support/ScriptedPlatform.h"
#include "util/IniFile.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sstream>

using namespace kw;

namespace {

// The example regatta that the fixture imports before each test, and the registration file and
// column map that are imported into it; each path is resolved through test::dataFile.
const std::string kExample = test::dataFile("../../examples/Beispielregatta_V4.7.csv");
const std::string kRegistrations =
    test::dataFile("../../examples/registrations/Meldungen_Herbstpokal_2026.csv");
const std::string kMap = test::dataFile("../../examples/registrations/MeldeDatenRaceOffice.ini");

struct CliRun {
    int status;
    std::string out, err;
};

// Runs the verb in-process with string streams, so both the exit status and everything written to
// standard output and standard error can be asserted on, and nothing reaches the console.
CliRun run(std::vector<std::string> args) {
    std::ostringstream out, err;
    const int status = cli::runCommandLine(args, out, err);
    return {status, out.str(), err.str()};
}

// Reads the bytes unchanged in binary mode, so CR LF line ends and Windows-1252 characters are
// compared exactly as they were written.
std::string contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class ImportRegistrationsVerb : public ::testing::Test {
protected:
    test::TempDir dir;
    std::string group = dir.file("Regatta.r47");

    // Each test starts from a fresh group made from the example; if that import fails, the fatal
    // assertion stops the test before any verb runs.
    void SetUp() override { ASSERT_EQ(run({"import-csv", kExample, group}).status, cli::kExitDone); }

    // Exports the group into the same file each time and returns its bytes; two equal exports
    // taken before and after a verb are how these tests show that the verb left the regatta
    // untouched.
    std::string exchangeFile() {
        const std::string path = dir.file("export.csv");
        EXPECT_EQ(run({"export-csv", group, path}).status, cli::kExitDone);
        return contents(path);
    }
};

TEST_F(ImportRegistrationsVerb, ExampleFileImportsOnceWithItsProtocol) {
    const std::string protocol = dir.file("protokoll.txt");
    const CliRun first =
        run({"import-registrations", group, kRegistrations, "--map", kMap, "--protocol", protocol});
    EXPECT_EQ(first.status, cli::kExitDone) << first.err;
    EXPECT_EQ(first.out, "60 lines imported: 60 entries added, 0 updated, 7 protocol lines\n");
    const std::string text = contents(protocol);
    // rfind with position 0 only matches at the start, so this checks that the protocol opens with
    // its heading line.
    EXPECT_EQ(text.rfind("FEHLERPROTOKOLL - Meldedatenimport\r\n", 0), 0u);
    EXPECT_NE(text.find(" SNr FEHLT\tGER\tJacobsen\t\tSegel-Nr fehlt!\r\n"), std::string::npos);
    // The single byte E4 only matches if the protocol file is written in Windows-1252; UTF-8 would
    // give two bytes here.
    EXPECT_NE(text.find("Prim\xE4r-Klasse 7 existiert nicht!"), std::string::npos) << "Windows-1252";
    const std::string before = exchangeFile();

    // The second import runs without --protocol: the same 60 lines now count as updates rather
    // than additions, and the protocol lines go to standard error instead.
    const CliRun second = run({"import-registrations", group, kRegistrations, "--map", kMap});
    EXPECT_EQ(second.status, cli::kExitDone);
    EXPECT_EQ(second.out, "60 lines imported: 0 entries added, 60 updated, 7 protocol lines\n");
    EXPECT_NE(second.err.find("Segel-Nr fehlt!"), std::string::npos) << "protocol on standard error";
    EXPECT_EQ(exchangeFile(), before);
}

TEST_F(ImportRegistrationsVerb, WithoutMapTheShippedLayoutIsUsed) {
    EXPECT_EQ(run({"import-registrations", group, kRegistrations}).out,
              "60 lines imported: 60 entries added, 0 updated, 7 protocol lines\n");
    // The shipped map and the built-in layout must agree column by column, which is why an import
    // without --map adds the same 60 entries as one with it.
    const exchange::RegistrationMap shipped = exchange::RegistrationMap::fromIni(util::IniFile::load(kMap));
    const exchange::RegistrationMap builtIn = exchange::RegistrationMap::raceOfficeLayout();
    ASSERT_EQ(shipped.columns().size(), builtIn.columns().size());
    for (std::size_t i = 0; i < shipped.columns().size(); ++i) {
        EXPECT_EQ(shipped.columns()[i].column, builtIn.columns()[i].column);
        EXPECT_EQ(shipped.columns()[i].field, builtIn.columns()[i].field);
    }
}

TEST_F(ImportRegistrationsVerb, ClubNumbersAreCheckedAgainstAClubFile) {
    const std::string clubs = dir.file("Clubs.db");
    ASSERT_EQ(run({"import-master", "clubs", test::dataFile("../../examples/Clubs.tsv"), clubs}).status,
              cli::kExitDone);
    const CliRun r = run({"import-registrations", group, kRegistrations, "--clubs", clubs});
    EXPECT_EQ(r.status, cli::kExitDone) << r.err;
    // Every club of the example file is in the example club file, except the one number made up.
    EXPECT_EQ(r.out, "60 lines imported: 60 entries added, 0 updated, 8 protocol lines\n");
    // Standard error carries UTF-8 (the two bytes C3 BC) and plain LF line ends, unlike the
    // protocol file.
    EXPECT_NE(r.err.find("      1009\tGER\tL\xC3\xBC"
                         "ders\t\tDSV-Nr \"B999\" wurde in Club-Datei nicht gefunden\n"),
              std::string::npos)
        << r.err;
    // A club file that does not exist fails the whole run.
    EXPECT_EQ(run({"import-registrations", group, kRegistrations, "--clubs", dir.file("fehlt.db")}).status,
              cli::kExitFailed);
}

TEST_F(ImportRegistrationsVerb, UnreadableFilesAndBadArguments) {
    const std::string before = exchangeFile();
    EXPECT_EQ(run({"import-registrations", group, dir.file("fehlt.csv")}).status, cli::kExitFailed);
    const std::string binary = dir.file("bild.csv");
    // The length 14 is given explicitly because the literal contains NUL bytes, which would
    // otherwise end the string early.
    std::ofstream(binary, std::ios::binary) << std::string("\x7F"
                                                           "ELF\x02\x01\x01\0\0\0;;;\n",
                                                           14);
    EXPECT_EQ(run({"import-registrations", group, binary}).status, cli::kExitFailed);
    const std::string emptyMap = dir.file("leer.ini");
    std::ofstream(emptyMap) << "[MeldeDatenfelder in der CSV-Datei]\nSegel-Nr=\n";
    EXPECT_EQ(run({"import-registrations", group, kRegistrations, "--map", emptyMap}).status,
              cli::kExitFailed);
    EXPECT_EQ(run({"import-registrations", group, kRegistrations, "--map", dir.file("x.ini")}).status,
              cli::kExitFailed);
    // A missing registration file, an unknown option and --map without a value are usage errors
    // (kExitUsage), not failed imports (kExitFailed).
    EXPECT_EQ(run({"import-registrations", group}).status, cli::kExitUsage);
    EXPECT_EQ(run({"import-registrations", group, kRegistrations, "--csv"}).status, cli::kExitUsage);
    EXPECT_EQ(run({"import-registrations", group, kRegistrations, "--map"}).status, cli::kExitUsage);
    EXPECT_EQ(exchangeFile(), before);
}

} // namespace
