// The example regatta's exchange file cut off at random points: each cut file is either refused, or
// every record it holds in full comes back unchanged in the export of the regatta it was imported into.

#include "RegattaTables.h"
#include "exchange/ExchangeReader.h"
#include "exchange/ExchangeWriter.h"
#include "exchange/StoreExchangeSource.h"
#include "exchange/StoreExchangeTarget.h"
#include "platform/MessageBox.h"
#include "store/ClassParams.h"
#include "store/RecordRules.h"
#include "support/ScriptedPlatform.h"
#include "util/ErrorContext.h"

#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <set>
#include <sstream>

using namespace kw;

namespace {

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::vector<std::string> linesOf(const std::string& bytes) {
    std::vector<std::string> lines;
    for (std::size_t start = 0, end; (end = bytes.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(bytes.substr(start, end - start));
    return lines;
}

struct QuietMessages : platform::MessageBox {
    platform::Answer show(platform::MsgKind, const std::string&, platform::Buttons) override {
        return platform::Answer::Ok;
    }
};

} // namespace

TEST(TruncatedFile, IsRefusedOrEveryRecordItHoldsComesBackUnchanged) {
    const std::string example = readFile(test::dataFile("../../examples/Beispielregatta_V4.7.csv"));
    ASSERT_GT(example.size(), 1000u);
    test::TempDir dir;
    std::mt19937 random(14);
    std::uniform_int_distribution<std::size_t> cutAt(0, example.size());
    std::vector<std::size_t> cuts;
    for (int i = 0; i < 200; ++i)
        cuts.push_back(cutAt(random));
    // A few cuts right after a line end too, which a random cut seldom hits.
    for (std::size_t end = example.find("\r\n"); end != std::string::npos;
         end = example.find("\r\n", end + 1500))
        cuts.push_back(end + 2);
    int refused = 0, imported = 0;
    for (std::size_t i = 0; i < cuts.size(); ++i) {
        const std::size_t cut = cuts[i];
        SCOPED_TRACE("cut after " + std::to_string(cut) + " bytes");
        const std::string bytes = example.substr(0, cut);
        // A new regatta with the record rules, as the import runs in the program.
        test::RegattaTables r(dir.path(), "Kurz" + std::to_string(i));
        store::ClassParams params;
        util::ErrorContext errors;
        QuietMessages messages;
        store::RecordRules rules(r.dm, params, messages, errors);
        rules.install();
        exchange::ReadOutcome outcome;
        {
            store::ScopedSwitch importing(rules.state().importRunning);
            store::BulkUpdate bulk(r.dm);
            exchange::StoreExchangeTarget target(r.dm, [&rules] { rules.classParamsRebuild().rebuild(); });
            outcome = exchange::ExchangeReader(exchange::ValueCodec(',')).read(bytes, target);
            bulk.commit();
        }
        if (!outcome.completed) {
            ++refused;
            EXPECT_EQ(outcome.records, 0) << "a refused file stores nothing";
            continue;
        }
        ++imported;
        std::ostringstream out;
        exchange::StoreExchangeSource source(r.dm);
        ASSERT_TRUE(exchange::ExchangeWriter(exchange::ValueCodec(',')).write(source, out).completed);
        std::vector<std::string> exportedLines = linesOf(out.str());
        const std::set<std::string> exported(exportedLines.begin(), exportedLines.end());
        // Every line ended by CR LF is complete; a class remark over two lines comes back over two.
        for (const std::string& line : linesOf(bytes))
            EXPECT_TRUE(exported.count(line)) << "lost or changed: " << line;
    }
    EXPECT_GT(refused, 0);
    EXPECT_GT(imported, 0);
}
