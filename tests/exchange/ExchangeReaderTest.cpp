/*
 * Checks ExchangeReader on whole byte strings and on files read in pieces. The checks cover line
 * ends, Windows-1252 text, the error number of each section, records the target refuses, input
 * with no section lines, UTF-8 input and truncated files. Collector is the target: it keeps every
 * record handed over and throws for the record on refuseLine. A read error leaves the target
 * empty, while a record refused by the target comes after the records before it were stored.
 */
#include "exchange/ExchangeReader.h"
#include "ExchangeLines.h"
#include "support/ScriptedPlatform.h"

#include <gtest/gtest.h>

#include <fstream>
#include <stdexcept>

using namespace kw::exchange;
using kw::test::completeLine;

namespace {

// Keeps the records handed over; refuses the record of a given line.
struct Collector : ExchangeTarget {
    void store(const ParsedRecord& record) override {
        // Records count lines from 1, so the default 0 refuses none.
        if (record.line == refuseLine) throw std::runtime_error("key exists");
        records.push_back(record);
    }
    std::vector<ParsedRecord> records;
    int refuseLine = 0;
};

ReadOutcome readBytes(std::string_view bytes, Collector& target, char separator = ',') {
    return ExchangeReader(ValueCodec(separator)).read(bytes, target);
}

// A crew line with the key "0001" and the given name, completed to all its fields.
std::string crewLine(std::string_view name) {
    return completeLine("#Crw;0001;" + std::string(name) + ";");
}

} // namespace

TEST(ExchangeReader, ReadsWindows1252LinesEndedByCrLfLfOrCr) {
    Collector target;
    std::string bytes = completeLine("#Reg_V4.7;R\xFC"
                                     "ckenwind;") +
                        "\r\n" + crewLine("M\xFCller") + "\n" + crewLine("Gro\xDF") + "\r" + crewLine("Ende");
    ReadOutcome outcome = readBytes(bytes, target);
    EXPECT_TRUE(outcome.completed);
    EXPECT_EQ(outcome.records, 4);
    ASSERT_EQ(target.records.size(), 4u);
    // The Windows-1252 bytes come out as UTF-8 text.
    EXPECT_EQ(std::get<std::string>(*target.records[0].values[0]), "Rückenwind");
    EXPECT_EQ(std::get<std::string>(*target.records[1].values[1]), "Müller");
    EXPECT_EQ(std::get<std::string>(*target.records[2].values[1]), "Groß");
    EXPECT_EQ(target.records[3].line, 4);
}

TEST(ExchangeReader, AFileThatCannotBeReadFailsWithItsSectionsNumberAndStoresNothing) {
    struct Case {
        std::string bytes;
        char separator;
        int errorNumber;
        int line;
        int stored;
    };
    // l completes each line and ends it with CR LF.
    auto l = [](const std::string& line) { return completeLine(line) + "\r\n"; };
    const Case cases[] = {
        {l("#Reg_V4.7;a;b;c;x;") + l("#Crw;1;"), ',', 852, 1, 0}, // "x" in a logical field is no logical
        {l("#Reg_V4.7;a;b;c;N;d;N;e;N;N;N;N;zwei;") + l("#Crw;1;"), ',', 852, 1, 0},
        {l("#Crw;1;") + l("#Kla;1;a;K;a;R;a;LPS;J;1,2;") + l("#Crw;2;"), '.', 853, 2, 0},
        {l("#Crw;1;") + l("#Seg;k;1x;") + l("#Crw;2;"), ',', 854, 2, 0},
        {l("#Er;k;1;1,0;"), ',', 856, 1, 0},
        {l("#WfP;0101G1;") + l("#Crw;1;") + l("#Er;k;;"), ',', 856, 3, 0},
        {l("#Crw;1;") + "#Crw;2;Mei", ',', 855, 2, 0},
    };
    for (const auto& c : cases) {
        Collector target;
        ReadOutcome outcome = readBytes(c.bytes, target, c.separator);
        // No case here succeeds, so completed must be false in each.
        EXPECT_EQ(outcome.completed, c.errorNumber == 0) << c.bytes;
        EXPECT_EQ(outcome.errorNumber, c.errorNumber) << c.bytes;
        EXPECT_EQ(outcome.line, c.line) << c.bytes;
        EXPECT_EQ(static_cast<int>(target.records.size()), c.stored) << c.bytes;
        if (!outcome.completed) {
            EXPECT_FALSE(outcome.detail.empty());
            EXPECT_TRUE(outcome.message.starts_with("Zeile " + std::to_string(c.line) + ": "))
                << outcome.message;
        }
    }
}

TEST(ExchangeReader, ARecordTheTargetRefusesFailsItsSection) {
    Collector target;
    target.refuseLine = 2;
    ReadOutcome outcome = readBytes(completeLine("#Crw;1;") + "\r\n" + completeLine("#Crw;2;") + "\r\n" +
                                        completeLine("#Crw;3;") + "\r\n",
                                    target);
    EXPECT_FALSE(outcome.completed);
    EXPECT_EQ(outcome.errorNumber, 855);
    EXPECT_EQ(outcome.line, 2);
    EXPECT_EQ(target.records.size(), 1u);
}

TEST(ExchangeReader, AFileWithoutSectionLinesIsNoExchangeFile) {
    // The third string gets its length 11 so that its zero bytes are kept; none of the three has a
    // section line, so each gives 851.
    for (std::string bytes : {std::string(), std::string("Name;Vorname;Club\r\nMeier;Jan;SVX\r\n"),
                              std::string("\x89PNG\r\n\x1a\n\0\0\0", 11)}) {
        Collector target;
        ReadOutcome outcome = readBytes(bytes, target);
        EXPECT_FALSE(outcome.completed);
        EXPECT_EQ(outcome.errorNumber, 851);
        EXPECT_TRUE(target.records.empty());
    }
}

TEST(ExchangeReader, AUtf8FileFailsAtItsFirstUmlautButKeepsAPlainAsciiFile) {
    Collector target;
    ReadOutcome outcome = readBytes("\xEF\xBB\xBF" + completeLine("#Reg_V4.7;Sommer;") + "\r\n" +
                                        crewLine("M\xC3\xBCller") + "\r\n",
                                    target);
    EXPECT_FALSE(outcome.completed);
    EXPECT_EQ(outcome.errorNumber, 855);
    EXPECT_EQ(outcome.line, 2);
    EXPECT_TRUE(target.records.empty()) << "nothing of a file that cannot be read is stored";

    Collector ascii;
    // The same mark before plain ASCII lines reads without error.
    EXPECT_TRUE(readBytes("\xEF\xBB\xBF" + completeLine("#Reg_V4.7;Sommer;") + "\r\n", ascii).completed);
    EXPECT_EQ(ascii.records.size(), 1u);
}

TEST(ExchangeReader, ATruncatedFileIsRefusedWithTheLineOfItsLastRecord) {
    Collector target;
    ReadOutcome outcome = readBytes(completeLine("#Reg_V4.7;Sommer;") + "\r\n#Crw;0001;Mei", target);
    EXPECT_FALSE(outcome.completed);
    EXPECT_EQ(outcome.errorNumber, 855);
    EXPECT_EQ(outcome.line, 2);
    EXPECT_TRUE(target.records.empty());
}

// A file read in pieces (each freed once stored) reads as its whole bytes: the same records with the
// same lines, the same outcome and messages, whatever the size of the pieces and wherever a line end
// of CR LF, LF or a lone CR, a class remark over several lines or a byte order mark falls.
TEST(ExchangeReader, AFileReadInPiecesReadsAsItsWholeBytes) {
    // Split after "\xFC" so the escape does not take the "c" of "ckenwind".
    const std::string reg = completeLine("#Reg_V4.7;R\xFC" "ckenwind;");
    // A class whose remark runs over three lines; its other fields hold readable values.
    std::string remark = "#Kla;";
    // Each class field gets one value: text fields other than KlHinweis stay empty, and the remark
    // holds a CR LF and a lone LF.
    for (const ExchangeField& field : sectionLayout(Section::Kla).fields) {
        if (field.name == "KlHinweis")
            remark += "Erste Zeile\r\n\nzweite Zeile";
        else if (field.mark == FieldMark::Integer)
            remark += "1";
        else if (field.mark == FieldMark::Float)
            remark += "1,5";
        else if (field.mark == FieldMark::Logical)
            remark += "J";
        remark += ";";
    }
    remark += "\r\n";
    const std::string files[] = {
        reg + "\r\n" + crewLine("M\xFCller") + "\n" + crewLine("Gro\xDF") + "\r" + crewLine("Ende"),
        "\xEF\xBB\xBF" + reg + "\r\r\n\n" + crewLine("A") + "\r\n",
        reg + "\r\n" + remark + crewLine("B") + "\r",
        "\xEF\xBB\xBF" + completeLine("#Reg_V4.7;Sommer;") + "\r\n" + crewLine("M\xC3\xBCller") + "\r\n", // UTF-8
        reg + "\r\n" + crewLine("C") + "\r\n#Crw;0001;Mei",                   // cut short at line 3
        reg + "\r\n" + crewLine("D") + "\r\n" + crewLine("E") + "\r\n",      // line 3 refused
        "Name;Vorname\r\nMeier;Jan\r\n",                                      // no exchange file
        std::string(),
    };
    kw::test::TempDir dir;
    const std::string path = dir.file("Regatta.csv");
    for (const std::string& bytes : files) {
        // The bytes go to a file for readExchangePieces; reading the whole string gives the
        // outcome that each piece size must match.
        std::ofstream(path, std::ios::binary) << bytes;
        Collector whole;
        whole.refuseLine = 3;
        const ReadOutcome expected = readBytes(bytes, whole);
        // 1 << 20 takes each file in one piece, while sizes 1 to 7 force breaks next to nearly
        // every line end.
        for (std::size_t pieceSize : {1, 2, 3, 7, 64, 1 << 20}) {
            const std::string label = bytes.substr(0, 40) + " in pieces of " + std::to_string(pieceSize);
            std::vector<std::string> pieces;
            ASSERT_TRUE(readExchangePieces(path, pieces, pieceSize)) << label;
            std::string joined;
            for (std::size_t i = 0; i < pieces.size(); ++i) {
                joined += pieces[i];
                if (i + 1 < pieces.size()) {
                    // Every piece but the last ends at a '\n', and the pieces join to the exact
                    // bytes.
                    EXPECT_TRUE(pieces[i].ends_with('\n')) << label;
                }
            }
            EXPECT_EQ(joined, bytes) << label;

            Collector target;
            target.refuseLine = 3;
            // The pieces are moved into read.
            const ReadOutcome outcome = ExchangeReader(ValueCodec(',')).read(std::move(pieces), target);
            EXPECT_EQ(outcome.completed, expected.completed) << label;
            EXPECT_EQ(outcome.errorNumber, expected.errorNumber) << label;
            EXPECT_EQ(outcome.line, expected.line) << label;
            EXPECT_EQ(outcome.detail, expected.detail) << label;
            EXPECT_EQ(outcome.message, expected.message) << label;
            EXPECT_EQ(outcome.records, expected.records) << label;
            ASSERT_EQ(target.records.size(), whole.records.size()) << label;
            for (std::size_t i = 0; i < whole.records.size(); ++i) {
                EXPECT_EQ(target.records[i].section, whole.records[i].section) << label;
                EXPECT_EQ(target.records[i].line, whole.records[i].line) << label;
                EXPECT_EQ(target.records[i].values, whole.records[i].values) << label;
            }
        }
    }
    // For a missing file readExchangePieces returns false and clears what the vector held.
    std::vector<std::string> pieces{"left over"};
    EXPECT_FALSE(readExchangePieces(dir.file("missing.csv"), pieces));
    EXPECT_TRUE(pieces.empty());
}
