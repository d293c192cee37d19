#pragma once

#include "entry/ResultTimes.h"
#include "entry/TSheetErgebnisse.h"
#include "platform/MessageBox.h"
#include "store/ClassParams.h"
#include "store/DataModule.h"
#include "store/EntryCount.h"
#include "store/RecordRules.h"
#include "store/TableRows.h"
#include "support/ScriptedPlatform.h"
#include "util/ErrorContext.h"

#include <gtest/gtest.h>

#include <string>

namespace kw::entry::test {

using platform::Answer;
using platform::MsgKind;
using store::ViewId;

// The record rules ask the results page for its pending field checks before an entry is stored.
struct ResultPageLinks : store::EntryWindowLinks {
    TSheetErgebnisse* page = nullptr;
    bool runPendingResultFieldChecks(store::View&) override { return page->runPendingResultFieldChecks(); }
};

// An open regatta in a temporary folder with the record rules installed and the results page on it.
// Classes and entries are stored through the program's views; every message must be expected. The
// controls' views are stood in for by a recorder of the last focus request, as the binder follows it.
class ResultsFixture : public ::testing::Test {
protected:
    kw::test::TempDir dir;
    store::DataModule dm{store::WriteSafety::Fast};
    store::ClassParams params;
    kw::test::ScriptedMessageBox messages;
    util::ErrorContext errors;
    store::RecordRules rules{dm, params, messages, errors};
    ResultPageLinks links;
    TSheetErgebnisse page{dm, params, messages, rules.state(), errors};
    std::string focused;
    int beeps = 0;

    ResultsFixture() {
        for (store::TableId id : store::kRegattaTables)
            dm.table(id).create(dir.file(std::string("T") + store::layoutOf(id).name() + ".db"));
        for (int v = 0; v < store::kViewCount; ++v) {
            auto id = static_cast<ViewId>(v);
            if (store::DataModule::tableOf(id) <= store::TableId::Crew) dm.view(id).open();
        }
        links.page = &page;
        rules.setPageLinks(links);
        rules.install();
        store::View& r = dm.view(ViewId::Regatta);
        r.insert();
        r.setText("RegName", "Test");
        r.post();
        page.OnBeep = [this] { ++beeps; };
        for (page::Control* c : page.controls())
            c->setViewUpdate([this, c] {
                if (c->takeFocusRequest()) focused = c->name();
            });
    }

    // A class: number, result kind, name, kind "P" or "S".
    void addClass(int number, const std::string& resultKind, const std::string& kind = "P") {
        store::View& k = dm.view(ViewId::Klassen);
        ASSERT_TRUE(k.insert());
        k.setInt("KlNr", number);
        ASSERT_TRUE(k.post());
        ASSERT_TRUE(k.edit());
        k.setText("KlName", "Klasse " + std::to_string(number));
        k.setText("Kl_Art", kind);
        k.setText("Erg_Art", resultKind);
        k.setText("Pkt_System", "LPS");
        ASSERT_TRUE(k.post());
    }
    std::string addEntry(const std::string& sailNumber, int pkl, const std::string& nat = "GER") {
        store::View& s = dm.view(ViewId::Segler);
        EXPECT_TRUE(s.insert());
        s.setText("SNr", sailNumber);
        s.setText("Nat", nat);
        s.setText("PKl", std::to_string(pkl));
        s.setText("StmName", "Name" + sailNumber);
        EXPECT_TRUE(s.post()) << sailNumber;
        return s.asText("SSNr");
    }
    // Class parameters and entry counts as after the class and entry pages were left.
    void ready() {
        store::recountEntries(dm, &params);
        rules.classParamsRebuild().rebuild();
        page.regattaOpened();
    }
    void setClassStart(int classNo, int race, const std::string& time) {
        const std::string startZeit = ResultTimes::withSlot("", race, time);
        store::TableRows k(dm.table(store::TableId::Klassen));
        for (store::RecordId id : k.ids())
            if (k.integer(id, "KlNr") == classNo) {
                store::Record r = k.record(id);
                k.set(r, "StartZeit", startZeit);
                k.update(id, r);
            }
    }

    static void type(page::Edit& edit, const std::string& text) {
        edit.viewFocusChanged(true);
        edit.viewTextEdited(text);
        edit.viewFocusChanged(false);
    }
    void choose(const std::string& classText, const std::string& race) {
        type(page.EdErgKlNr, classText);
        type(page.EdErgWfNr, race);
    }
    // Makes the entry with this sail number current in the shown list.
    void go(const std::string& sailNumber) {
        store::View& s = page.seg();
        ASSERT_TRUE(s.locate("SNr", {sailNumber})) << sailNumber;
        page.tvErgebnisse.viewRowChanged(s.rowNumber());
    }
    void placeOf(const std::string& sailNumber, const std::string& place) {
        go(sailNumber);
        type(page.EdRang, place);
    }
    // The working place of an entry and the place of its result row of the race.
    std::string working(const std::string& sailNumber, const char* field = "GesegRg") {
        store::TableRows s(dm.table(store::TableId::Segler));
        for (store::RecordId id : s.ids())
            if (s.text(id, "SNr") == sailNumber) return s.text(id, field);
        return "?";
    }
    std::string stored(const std::string& sailNumber, int race, const char* field = "GesegRang") {
        store::TableRows s(dm.table(store::TableId::Segler));
        store::TableRows e(dm.table(store::TableId::Ergeb));
        for (store::RecordId id : s.ids())
            if (s.text(id, "SNr") == sailNumber) {
                const auto row = dm.table(store::TableId::Ergeb).findPrimary({s.text(id, "SSNr"), race});
                return row ? e.text(*row, field) : "<none>";
            }
        return "?";
    }
    int candidates() { return page.zielEinlauf.rowCount(); }
    void clickCandidate(const std::string& sailNumber) {
        for (int row = 0; row < page.zielEinlauf.rowCount(); ++row)
            if (page.zielEinlauf.cellText(row, 1) == sailNumber) return page.zielEinlauf.rowClicked(row);
        ADD_FAILURE() << "no candidate " << sailNumber;
    }
    void search(const std::string& text) { type(page.EdSuchSNr, text); }
};

} // namespace kw::entry::test
