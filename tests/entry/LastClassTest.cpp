// The class chosen last on one page is where the entry, protocol and results pages start when they
// show no class yet.

#include "EntryFixture.h"

#include "entry/TSheetErgebnisse.h"

namespace kw::entry::test {
namespace {

class LastClassTest : public EntryFixture {
protected:
    TSheetErgebnisse results{dm, params, messages, rules.state(), errors};

    LastClassTest() {
        pages.ergebnisse = &results;
        pages.window.addPage(results);
        results.setEnabled(true);
        results.regattaOpened();
        defineClass(2, "Opti A");
        defineClass(5, "Opti B");
        defineClass(8, "Gesamt", "S");
    }
    void classPageOn(int classNo) {
        ASSERT_TRUE(pages.window.showPage(pages.klassen));
        ASSERT_TRUE(view(ViewId::Klassen).locate("KlNr", {classNo}));
    }
};

TEST_F(LastClassTest, PagesWithoutAClassStartOnTheClassChosenLast) {
    classPageOn(5);
    ASSERT_TRUE(pages.window.showPage(pages.segler));
    EXPECT_EQ(pages.segler.currentClass(), 5);
    ASSERT_TRUE(pages.window.showPage(pages.protokoll));
    EXPECT_EQ(pages.protokoll.protocolPageClass(), 5);
    EXPECT_EQ(pages.protokoll.EdWfKlName.text(), "Opti B");
    ASSERT_TRUE(pages.window.showPage(results));
    EXPECT_EQ(results.EdErgKlNr.text(), "5");
    EXPECT_EQ(results.EdErgKlName.text(), "Opti B");

    // Another class chosen on a page becomes the class page's current class; pages that show a
    // class keep it.
    ASSERT_TRUE(pages.window.showPage(pages.protokoll));
    type(pages.protokoll.EdWfKlNr, "2");
    ASSERT_TRUE(pages.window.showPage(pages.klassen));
    EXPECT_EQ(view(ViewId::Klassen).asInt("KlNr"), 2);
    ASSERT_TRUE(pages.window.showPage(pages.segler));
    EXPECT_EQ(pages.segler.currentClass(), 5);
}

TEST_F(LastClassTest, ASecondaryClassIsNotTakenWhereOnlyPrimaryClassesAreEntered) {
    classPageOn(8);
    ASSERT_TRUE(pages.window.showPage(pages.segler));
    EXPECT_EQ(pages.segler.currentClass(), 0);
    EXPECT_EQ(pages.segler.Ed2KlNr.text(), "");
    ASSERT_TRUE(pages.window.showPage(results));
    EXPECT_EQ(results.EdErgKlNr.text(), "");
    ASSERT_TRUE(pages.window.showPage(pages.protokoll));
    EXPECT_EQ(pages.protokoll.protocolPageClass(), 8);
}

} // namespace
} // namespace kw::entry::test
