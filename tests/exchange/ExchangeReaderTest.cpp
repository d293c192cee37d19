#include "exchange/ExchangeReader.h"
#include "ExchangeLines.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace kw::exchange;
using kw::test::completeLine;

namespace {

// Keeps the records handed over; refuses the record of a given line.
struct Collector : ExchangeTarget {
    void store(const ParsedRecord& record) override {
        if (record.line == refuseLine) throw std::runtime_error("key exists");
        records.push_back(record);
    }
    std::vector<ParsedRecord> records;
    int refuseLine = 0;
};

ReadOutcome readBytes(std::string_view bytes, Collector& target, char separator = ',') {
    return ExchangeReader(ValueCodec(separator)).read(bytes, target);
}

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
