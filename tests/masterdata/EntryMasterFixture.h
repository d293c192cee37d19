/*
 * Builds a test setup with an open regatta, its entry pages, and master data attached to the
 * sailor entry page, so tests can drive the page against real master files. The constructor first
 * creates every regatta table as a file in the temporary folder and opens the views the pages bind
 * to. It then installs the record rules with the page links, posts one regatta record and reports
 * the regatta as opened. Last, it creates and opens empty club, boat-type and sailor master files.
 * Helpers either add master records straight through their views, or type into and click the class
 * and entry pages as an operator would.
 */
#pragma once

#include "entry/EntryPages.h"
#include "entry/RuleLinks.h"
#include "masterdata/MasterData.h"
#include "store/ClassParams.h"
#include "store/DataModule.h"
#include "store/RecordRules.h"
#include "support/ScriptedPlatform.h"
#include "util/ErrorContext.h"

#include <gtest/gtest.h>

namespace kw::masterdata::test {

using platform::Answer;
using platform::MsgKind;
using store::TableId;
using store::View;
using store::ViewId;

// An open regatta with its entry window, the master data wired to the entry page as in the program,
// and a club file and a boat-type file open in the temporary folder. Every message must be expected.
class EntryMasterFixture : public ::testing::Test {
protected:
    kw::test::TempDir dir;
    kw::test::ScriptedPlatform ui;
    store::DataModule dm{store::WriteSafety::Fast};
    store::ClassParams params;
    util::ErrorContext errors;
    // Members are initialised in declaration order, and each of these takes references to members
    // above it, so moving a line above what it uses would hand it an unconstructed object.
    store::RecordRules rules{dm, params, ui.messages, errors};
    entry::RuleLinks links{dm, params, rules};
    MasterData master{dm, ui.platform, errors, rules};
    entry::EntryPages pages{dm, params, ui.messages, links, master.lookups};
    // A reference into pages, so it must stay declared after pages.
    entry::TSheetSegler& page = pages.segler;

    EntryMasterFixture() {
        // Every regatta table gets its own file named after its layout, so tests never share or
        // reuse table files.
        for (TableId id : store::kRegattaTables)
            dm.table(id).create(dir.file(std::string("T") + store::layoutOf(id).name() + ".db"));
        for (ViewId id :
             {ViewId::Regatta, ViewId::Klassen, ViewId::Klass, ViewId::KlassDr, ViewId::Segler, ViewId::Seg,
              ViewId::SegZE, ViewId::SegDr, ViewId::SeGr, ViewId::SeMei, ViewId::SeSta, ViewId::Ergeb,
              ViewId::ErgDr, ViewId::Wf, ViewId::WfDr, ViewId::Crew})
            dm.view(id).open();
        rules.setPageLinks(pages);
        rules.install();
        master.attachEntryPage(page, links);
        View& r = dm.view(ViewId::Regatta);
        r.insert();
        r.setText("RegName", "Kieler Herbstpokal");
        r.setText("RegDatum", "03.10.26");
        r.post();
        pages.window.regattaOpened();
        // Each kind gets an empty file named after its own word, and is opened directly, without a
        // dialog, so no file request needs to be queued.
        for (MasterKind kind : {MasterKind::Clubs, MasterKind::Boote, MasterKind::Stamm}) {
            const std::string path = dir.file(std::string(infoOf(kind).word) + ".db");
            MasterFiles::createEmptyFile(kind, path);
            // EXPECT rather than ASSERT: a failed open is reported, but construction carries on.
            EXPECT_TRUE(master.files.openFile(kind, path));
        }
    }

    View& view(ViewId id) { return dm.view(id); }

    // Focus in, edit, focus out, so whatever an edit does when focus leaves it runs just as when
    // the operator tabs away.
    static void type(page::Edit& edit, const std::string& text) {
        edit.viewFocusChanged(true);
        edit.viewTextEdited(text);
        edit.viewFocusChanged(false);
    }

    void addClub(const std::string& club, const std::string& number, const std::string& remark = "") {
        View& c = view(ViewId::Clubs);
        // An ASSERT failure here only returns from the helper; the calling test keeps running and
        // is marked failed.
        ASSERT_TRUE(c.insert());
        c.setText("Club", club);
        c.setText("DSVNr", number);
        c.setText("Bemerkung", remark);
        ASSERT_TRUE(c.post());
    }
    // The default "x" makes the type active; passing an empty text adds an inactive type.
    void addBoat(const std::string& boat, int yardstick, const std::string& active = "x") {
        View& b = view(ViewId::Boote);
        ASSERT_TRUE(b.insert());
        b.setText("Boot", boat);
        b.setInt("Yst", yardstick);
        b.setText("Aktiv", active);
        ASSERT_TRUE(b.post());
    }
    // A class through the class page: scoring position 0 class scoring, 1 yardstick.
    void defineClass(int number, const std::string& name, int scoring) {
        entry::TSheetKlassen& k = pages.klassen;
        pages.window.forcePage(k);
        k.NavKlEinfuegen.click();
        type(k.EdKlNr, std::to_string(number));
        type(k.EdKlName, name);
        k.Combo_WArt.viewSelected(scoring);
        k.NavKlSpeichern.click();
        // The class view leaving edit mode shows the save was accepted; the class parameters are
        // then rebuilt so the entry page knows the new class.
        ASSERT_FALSE(view(ViewId::Klassen).isEditing());
        links.rebuildClassParams();
    }
    void chooseEntryClass(const std::string& text) {
        pages.window.forcePage(page);
        // The entry page is forced to the front first, so the class typed lands on the page the
        // entries use.
        type(page.Ed2KlNr, text);
    }
    // A new entry with helmsman's name and sail number, stored.
    void enterBoat(const std::string& sailNumber, const std::string& name) {
        page.NavSeEinfuegen.click();
        // The first person row holds the helmsman's name.
        type(*page.persons[0].Name, name);
        type(page.EdSNr, sailNumber);
        page.NavSeSpeichern.click();
        // The name is streamed into the failure message, so a failing call shows which entry was
        // refused.
        ASSERT_FALSE(view(ViewId::Segler).isEditing()) << name;
    }
};

} // namespace kw::masterdata::test
