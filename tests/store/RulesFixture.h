#pragma once

#include "store/ClassParams.h"
#include "store/DataModule.h"
#include "store/RecordRules.h"
#include "support/ScriptedPlatform.h"
#include "util/ErrorContext.h"

#include <gtest/gtest.h>

#include <string>

namespace kw::store::test {

using platform::Answer;
using platform::MsgKind;

// Links of an entry window for tests: the class chosen on the entry and protocol pages, and a count
// of the crew-link pauses.
struct TestPageLinks : EntryWindowLinks {
    int entryClass = 0;
    int protocolClass = 0;
    int crewLinkPauses = 0;
    bool groupPage = false, finalPage = false;
    int entryPageClass() override { return entryClass; }
    int protocolPageClass() override { return protocolClass; }
    void suspendCrewLink() override { ++crewLinkPauses; }
    void showGroupPage(bool visible) override { groupPage = visible; }
    void showFinalPage(bool visible) override { finalPage = visible; }
};

// All nine tables created empty in a temporary folder, every view open, the record rules installed.
// Every message must be expected; `changedMarks` counts the times the regatta was marked changed.
class RulesFixture : public ::testing::Test {
protected:
    kw::test::TempDir dir;
    DataModule dm{WriteSafety::Fast};
    ClassParams params;
    kw::test::ScriptedMessageBox messages;
    util::ErrorContext errors;
    RecordRules rules{dm, params, messages, errors};
    TestPageLinks links;
    int changedMarks = 0;

    RulesFixture() {
        for (TableId id : {TableId::Regatta, TableId::Klassen, TableId::Segler, TableId::Ergeb, TableId::Wf,
                           TableId::Crew, TableId::Stamm, TableId::Clubs, TableId::Boote})
            dm.table(id).create(dir.file(std::string("T") + layoutOf(id).name() + ".db"));
        for (int v = 0; v < kViewCount; ++v)
            dm.view(static_cast<ViewId>(v)).open();
        rules.setPageLinks(links);
        rules.links().markChanged = [this] { ++changedMarks; };
        rules.install();
    }

    View& view(ViewId id) { return dm.view(id); }

    // A class record stored through the class page's view (the class-number rules run).
    void addClass(int number, const std::string& kind = "P", const std::string& crew = "2") {
        View& k = view(ViewId::Klassen);
        ASSERT_TRUE(k.insert());
        k.setInt("KlNr", number);
        ASSERT_TRUE(k.post()) << "class " << number;
        ASSERT_TRUE(k.edit());
        k.setText("Kl_Art", kind);
        k.setText("Msch_St", crew);
        ASSERT_TRUE(k.post());
    }

    // An entry stored through the entry page's view (all entry rules run); returns its key.
    std::string addEntry(const std::string& sailNumber, const std::string& nat, const std::string& pkl,
                         const std::string& sk1 = "", const std::string& sk3 = "") {
        View& s = view(ViewId::Segler);
        EXPECT_TRUE(s.insert());
        s.setText("SNr", sailNumber);
        s.setText("Nat", nat);
        s.setText("PKl", pkl);
        s.setText("SK1", sk1);
        s.setText("SK3", sk3);
        EXPECT_TRUE(s.post()) << sailNumber;
        return s.asText("SSNr");
    }

    // A result row of an entry written directly, as the scoring or an import would leave it.
    void addResultRow(const std::string& key, int race, const std::string& place) {
        BulkUpdate bulk(dm);
        View& e = view(ViewId::Ergeb);
        ASSERT_TRUE(e.insert());
        e.setText("SSNr", key);
        e.setInt("Wf", race);
        e.setInt("Wfx", race);
        e.setText("GesegRang", place);
        ASSERT_TRUE(e.post());
    }

    bool locateEntry(const std::string& key) { return view(ViewId::Segler).locate("SSNr", {key}); }

    int rowCount(TableId id) { return dm.table(id).recordCount(); }
};

} // namespace kw::store::test
