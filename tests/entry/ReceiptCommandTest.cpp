// "&Quittung drucken" of the entry page: the receipts of the marked entries in the order they were
// marked (the current entry in single selection), one page each, and the marks cleared afterwards.

#include "EntryFixture.h"

#include "lists/DocumentQuery.h"
#include "lists/Receipt.h"

namespace kw::entry::test {
namespace {

class ReceiptCommandTest : public EntryFixture {
protected:
    TSheetSegler& page = pages.segler;
    lists::ReceiptCommand command{dm, messages, errors};
    lists::EstimatedFontMetrics metrics;
    std::vector<lists::Document> printed;

    ReceiptCommandTest() {
        defineClass(3, "Opti A");
        command.FrameSource = [] {
            lists::FrameData frame;
            frame.club.Ort = "24105 Kiel";
            frame.timestamp = "14.06.2026  15:30";
            return frame;
        };
        command.Metrics = [this]() -> const lists::FontMetrics& { return metrics; };
        command.PrintDocument = [this](const lists::Document& d) { printed.push_back(d); };
        chooseEntryClass("3");
        for (const char* sail : {"1", "2", "3"})
            enterBoat("GER", sail, std::string("Name") + sail);
    }
};

TEST_F(ReceiptCommandTest, MarkedEntriesInTheOrderTheyWereMarked) {
    page.setMode(TSheetSegler::Mode::Multiple);
    page.tvSegler.viewSelectionChanged({2, 0});
    command.run(page);
    ASSERT_EQ(printed.size(), 1u);
    ASSERT_EQ(printed[0].pages.size(), 2u);
    EXPECT_EQ(lists::test::columnTexts(printed[0], "sailno"), (std::vector<std::string>{"3", "1"}));
    EXPECT_EQ(lists::test::columnTexts(printed[0], "class"), (std::vector<std::string>{"Opti A", "Opti A"}));
    // The marks are cleared: the bulk fields are locked again and the command waits for new marks.
    EXPECT_TRUE(page.tvSegler.selectedRows().empty());
    EXPECT_TRUE(page.EdStGeld.readOnly());
}

TEST_F(ReceiptCommandTest, SingleSelectionPrintsTheCurrentEntry) {
    view(ViewId::Segler).moveToRow(1);
    command.run(page);
    ASSERT_EQ(printed.size(), 1u);
    EXPECT_EQ(lists::test::columnTexts(printed[0], "sailno"), std::vector<std::string>{"2"});
    EXPECT_EQ(lists::test::columnTexts(printed[0], "person"), std::vector<std::string>{" Name2"});
}

} // namespace
} // namespace kw::entry::test
