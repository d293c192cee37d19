// kielwasser-cli kangaroo: the start list of the regatta's kangaroo class through the dialog's model,
// its rows on standard output and its printed list handed to the PDF writer.

#include "SmallRegatta.h"

#include <gtest/gtest.h>

using namespace kw;
using namespace kw::cli::test;

namespace {

// Keeps each document with its target path instead of writing a PDF, and reports success, so the
// test can inspect what would have been printed.
struct KeptPdf : lists::ListRenderer {
    const lists::FontMetrics& metrics() override { return estimate; }
    bool writePdf(const lists::Document& document, const std::string& path, std::string&) override {
        written.push_back({document, path});
        return true;
    }
    lists::EstimatedFontMetrics estimate;
    std::vector<std::pair<lists::Document, std::string>> written;
};

// An exchange line for a boat of class 3 (field 32) whose yardstick (field 25) is taken as given,
// even when it is empty or malformed; the listed numeric fields are set to "0".
std::string yardstickBoat(const std::string& sailNo, const std::string& yardstick) {
    std::map<int, std::string> fields = {{1, key(sailNo)},     {2, sailNo},     {3, "GER"}, {4, sailNo},
                                         {6, "Name" + sailNo}, {25, yardstick}, {32, "3"},  {68, "N"}};
    for (int number : {28, 29, 30, 31, 39, 41, 58, 69, 72, 74})
        fields[number] = "0";
    return line("Seg", 74, fields);
}

// Class 3 sails the kangaroo start; the yardsticks of its boats as given.
struct KangarooRegatta {
    TempDir dir;
    std::string group = dir.file("Kaenguruh.r47");

    // Turns class 3 into a kangaroo-start class by replacing the scoring kind text in its class
    // line; the file is closed before the import so that all of it has been flushed.
    explicit KangarooRegatta(const std::vector<std::pair<std::string, std::string>>& boats) {
        std::string kangarooClass = classLine(3, "Yardstick", "P");
        const std::string plain = ";Klassen-Wertung;";
        kangarooClass.replace(kangarooClass.find(plain), plain.size(), ";K\xe4nguruh-Start;"); // Windows-1252
        std::ofstream csv(dir.file("k.csv"), std::ios::binary);
        csv << regattaLine("Pokal") << kangarooClass;
        for (const auto& [sailNo, yardstick] : boats)
            csv << yardstickBoat(sailNo, yardstick);
        csv.close();
        CliRun imported = run({"import-csv", dir.file("k.csv"), group});
        EXPECT_EQ(imported.status, 0) << imported.err;
    }
};

// Collects the texts of one named column across every page, in page order.
std::vector<std::string> columnTexts(const lists::Document& d, const std::string& column) {
    std::vector<std::string> texts;
    for (const lists::Page& p : d.pages)
        for (const lists::TextRun& t : p.texts)
            if (t.column == column) texts.push_back(t.text);
    return texts;
}

} // namespace

TEST(KangarooVerb, WritesTheStartListAndPrintsItsRows) {
    KangarooRegatta r({{"7", "100"}, {"5", "120"}, {"6", "110"}});
    KeptPdf pdf;
    const std::string target = r.dir.file("start.pdf");
    // With yardsticks 120, 110 and 100 and a duration of 90 minutes, each start offset is the
    // duration times (1 minus the yardstick divided by 120). For 110 this gives 90 × 10/120 =
    // 7:30, and for 100 it gives 15:00.
    CliRun k = run({"kangaroo", r.group, "--duration", "01:30", "--race", "4", target}, &pdf);
    ASSERT_EQ(k.status, 0) << k.err;
    // The rows come out sorted by yardstick from highest to lowest, not in the order the boats
    // were given, and the highest yardstick starts at 00:00:00.
    EXPECT_EQ(k.out, "120\t00:00:00\t         5\t\t\t Name5\n"
                     "110\t00:07:30\t         6\t\t\t Name6\n"
                     "100\t00:15:00\t         7\t\t\t Name7\n" +
                         target + ": 1 page\n");
    ASSERT_EQ(pdf.written.size(), 1u);
    EXPECT_EQ(pdf.written[0].second, target);
    EXPECT_EQ(columnTexts(pdf.written[0].first, "race"), std::vector<std::string>{"4"});
    EXPECT_EQ(columnTexts(pdf.written[0].first, "zero"), std::vector<std::string>{"120"});
}

TEST(KangarooVerb, RefusesWhatGivesNoCompleteList) {
    struct Case {
        std::vector<std::pair<std::string, std::string>> boats;
        std::vector<std::string> options;
        int status;
        std::string err; // a part of standard error
    };
    // Refusals of the regatta's content exit with 1 and argument errors with 2. In every case no
    // PDF is handed to the renderer.
    for (const Case& c : {
             Case{{{"1", "100"}, {"2", ""}}, {"--duration", "01:00"}, 1, "k e i n e n  Yardstick"},
             Case{{{"1", "100"}, {"2", "9X"}}, {"--duration", "01:00"}, 1, "ungültigen Yardstick"},
             Case{{{"1", "100"}}, {"--duration", "00:70"}, 1, "Minutenwert darf 59"},
             Case{{{"1", "100"}}, {"--duration", "00:00"}, 1, "above 00:00"},
             Case{{{"1", "100"}}, {"--duration", "01:00", "--race", "16"}, 2, "--race takes"},
             Case{{{"1", "100"}}, {}, 2, "--duration is missing"},
         }) {
        KangarooRegatta r(c.boats);
        KeptPdf pdf;
        std::vector<std::string> args = {"kangaroo", r.group};
        args.insert(args.end(), c.options.begin(), c.options.end());
        args.push_back(r.dir.file("start.pdf"));
        CliRun k = run(args, &pdf);
        EXPECT_EQ(k.status, c.status) << c.err;
        EXPECT_NE(k.err.find(c.err), std::string::npos) << k.err;
        EXPECT_TRUE(pdf.written.empty()) << c.err;
    }
    // A regatta without a kangaroo class.
    SmallRegatta plain;
    KeptPdf pdf;
    CliRun k = run({"kangaroo", plain.group, "--duration", "01:00", plain.dir.file("x.pdf")}, &pdf);
    EXPECT_EQ(k.status, 1);
    EXPECT_NE(k.err.find("keine Klasse mit der Wertungsart"), std::string::npos) << k.err;
}
