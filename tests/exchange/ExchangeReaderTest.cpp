#include "exchange/ExchangeReader.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace kw::exchange;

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
    return "#Crw;0001;" + std::string(name) + ";";
}

} // namespace

TEST(ExchangeReader, ReadsWindows1252LinesEndedByCrLfLfOrCr) {
    Collector target;
    std::string bytes = "#Reg_V4.7;R\xFC"
                        "ckenwind;\r\n" +
                        crewLine("M\xFCller") + "\n" + crewLine("Gro\xDF") + "\r" + crewLine("Ende");
    ReadOutcome outcome = readBytes(bytes, target);
    EXPECT_TRUE(outcome.completed);
    EXPECT_EQ(outcome.records, 4);
    ASSERT_EQ(target.records.size(), 4u);
    EXPECT_EQ(std::get<std::string>(*target.records[0].values[0]), "Rückenwind");
    EXPECT_EQ(std::get<std::string>(*target.records[1].values[1]), "Müller");
    EXPECT_EQ(std::get<std::string>(*target.records[2].values[1]), "Groß");
    EXPECT_EQ(target.records[3].line, 4);
}

TEST(ExchangeReader, AFailureShowsTheSectionsNumberAndStoresNothingAfterIt) {
    struct Case {
        std::string bytes;
        char separator;
        int errorNumber;
        int line;
        int stored;
    };
    const Case cases[] = {
        {"#Reg_V4.7;a;b;c;x;\r\n#Crw;1;\r\n", ',', 0, 0, 2}, // "x" in a logical field is false
        {"#Reg_V4.7;a;b;c;N;d;N;e;N;N;N;N;zwei;\r\n#Crw;1;\r\n", ',', 852, 1, 0},
        {"#Crw;1;\r\n#Kla;1;a;K;a;R;a;LPS;J;1,2;\r\n#Crw;2;\r\n", '.', 853, 2, 1},
        {"#Crw;1;\r\n#Seg;k;1x;\r\n#Crw;2;\r\n", ',', 854, 2, 1},
        {"#Er;k;1;1,0;\r\n", ',', 856, 1, 0},
        {"#WfP;0101G1;\r\n#Crw;1;\r\n#Er;k;;\r\n", ',', 856, 3, 2},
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
        }
    }
}

TEST(ExchangeReader, ARecordTheTargetRefusesFailsItsSection) {
    Collector target;
    target.refuseLine = 2;
    ReadOutcome outcome = readBytes("#Crw;1;\r\n#Crw;2;\r\n#Crw;3;\r\n", target);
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
    ReadOutcome outcome =
        readBytes("\xEF\xBB\xBF#Reg_V4.7;Sommer;\r\n" + crewLine("M\xC3\xBCller") + "\r\n", target);
    EXPECT_FALSE(outcome.completed);
    EXPECT_EQ(outcome.errorNumber, 855);
    EXPECT_EQ(outcome.line, 2);
    EXPECT_EQ(target.records.size(), 1u) << "the settings line before it is read, its mark notwithstanding";

    Collector ascii;
    EXPECT_TRUE(readBytes("\xEF\xBB\xBF#Reg_V4.7;Sommer;\r\n", ascii).completed);
    EXPECT_EQ(ascii.records.size(), 1u);
}

TEST(ExchangeReader, ATruncatedFileKeepsWhatItCarries) {
    Collector target;
    ReadOutcome outcome = readBytes("#Reg_V4.7;Sommer;\r\n#Crw;0001;Mei", target);
    EXPECT_TRUE(outcome.completed);
    ASSERT_EQ(target.records.size(), 2u);
    EXPECT_EQ(std::get<std::string>(*target.records[1].values[0]), "0001");
    EXPECT_FALSE(target.records[1].values[1].has_value());
}
