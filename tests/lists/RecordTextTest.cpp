#include "lists/RecordText.h"
#include "scoring/RegattaFixture.h"
#include "store/DataModule.h"

#include <gtest/gtest.h>

namespace kw::lists {
namespace {

// The crew size a list prints comes from the class record's Msch_St when it is one digit 1 to 6;
// any other text, and a class that is not there, print as a single-hander.
TEST(RecordText, CrewSizeOfAClassRecord) {
    scoring::test::RegattaFixture f;
    f.addClass(2);
    struct Case {
        const char* stored;
        int crew;
    };
    const Case cases[] = {{"1", 1}, {"2", 2}, {"6", 6}, {"7", 1}, {"0", 1}, {"", 1}, {"x", 1}};
    const store::Table& klassen = f.tables.dm.table(store::TableId::Klassen);
    for (const Case& c : cases) {
        store::View& k = f.view(store::ViewId::Klass);
        ASSERT_TRUE(k.findKey({2}));
        k.edit();
        k.setText("Msch_St", c.stored);
        k.post();
        EXPECT_EQ(crewSizeOf(RecordText::byKey(klassen, {store::Value(2)})), c.crew)
            << '"' << c.stored << '"';
    }
    EXPECT_EQ(crewSizeOf(RecordText::byKey(klassen, {store::Value(3)})), 1);
}

} // namespace
} // namespace kw::lists
