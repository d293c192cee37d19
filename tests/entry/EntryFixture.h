#pragma once

#include "entry/EntryPages.h"
#include "entry/RuleLinks.h"
#include "store/ClassParams.h"
#include "store/DataModule.h"
#include "store/RecordRules.h"
#include "support/ScriptedPlatform.h"
#include "util/ErrorContext.h"

#include <gtest/gtest.h>

#include <string>

namespace kw::entry::test {

using platform::Answer;
using platform::MsgKind;
using store::ViewId;

// An open regatta: the six regatta tables created empty in a temporary folder with one Regatta
// record, the record rules installed with the entry window's pages as their links, and the window
// prepared as after "new". Every message must be expected.
class EntryFixture : public ::testing::Test {
protected:
    kw::test::TempDir dir;
    store::DataModule dm{store::WriteSafety::Fast};
    store::ClassParams params;
    kw::test::ScriptedMessageBox messages;
    util::ErrorContext errors;
    store::RecordRules rules{dm, params, messages, errors};
    RuleLinks links{dm, params, rules};
    EntryLookups lookups;
    EntryPages pages{dm, params, messages, links, lookups};
    int changedMarks = 0;

    EntryFixture() {
        for (store::TableId id : store::kRegattaTables)
            dm.table(id).create(dir.file(std::string("T") + store::layoutOf(id).name() + ".db"));
        for (ViewId id :
             {ViewId::Regatta, ViewId::Klassen, ViewId::Klass, ViewId::KlassDr, ViewId::Segler, ViewId::Seg,
              ViewId::SegZE, ViewId::SegDr, ViewId::SeGr, ViewId::SeMei, ViewId::SeSta, ViewId::Ergeb,
              ViewId::ErgDr, ViewId::Wf, ViewId::WfDr, ViewId::Crew})
            dm.view(id).open();
        rules.setPageLinks(pages);
        links.onMarkChanged = [this] { ++changedMarks; };
        rules.links().markChanged = [this] { ++changedMarks; };
        rules.install();
        store::View& r = view(ViewId::Regatta);
        r.insert();
        r.setText("RegName", "Testregatta");
        r.post();
        pages.window.regattaOpened();
    }

    store::View& view(ViewId id) { return dm.view(id); }

    // The operator types a text into a field (replacing what it held) and leaves it.
    static void type(page::Edit& edit, const std::string& text) {
        edit.viewFocusChanged(true);
        edit.viewTextEdited(text);
        edit.viewFocusChanged(false);
    }
    // The model asked for the focus on this control (and the request is taken).
    static bool focusedOn(page::Control& control) { return control.takeFocusRequest(); }

    // Sets a Regatta option.
    void setOption(const std::string& field, const std::string& value) {
        store::View& r = view(ViewId::Regatta);
        ASSERT_TRUE(r.edit());
        r.setText(field, value);
        ASSERT_TRUE(r.post());
    }

    // A class defined through the class page: number, name, kind, crew size, scoring-kind position.
    void defineClass(int number, const std::string& name, const std::string& kind = "P", int crew = 2,
                     int scoring = 0) {
        TSheetKlassen& k = pages.klassen;
        k.NavKlEinfuegen.click();
        type(k.EdKlNr, std::to_string(number));
        type(k.EdKlName, name);
        k.Combo_WArt.viewSelected(scoring);
        k.ComboPriSek.viewSelected(kind == "S" ? 1 : 0);
        k.ComboMsch.viewValueChanged(crew);
        k.NavKlSpeichern.click();
        ASSERT_FALSE(view(ViewId::Klassen).isEditing()) << "class " << number;
        links.rebuildClassParams();
    }

    // Chooses a class (or "A") on the entry page.
    void chooseEntryClass(const std::string& text) {
        pages.window.forcePage(pages.segler);
        type(pages.segler.Ed2KlNr, text);
    }

    // A new entry through the entry form; the sail-number field is left last, which stores it.
    void enterBoat(const std::string& nat, const std::string& sailNumber, const std::string& name = "") {
        TSheetSegler& s = pages.segler;
        s.NavSeEinfuegen.click();
        if (!name.empty()) type(*s.persons[0].Name, name);
        type(s.EdNat, nat);
        type(s.EdSNr, sailNumber);
    }

    std::string keyOfCurrentEntry() { return view(ViewId::Segler).asText("SSNr"); }
};

} // namespace kw::entry::test
