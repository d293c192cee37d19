/*
 * Runs the start-time dialog for one race. fill() puts each class's slot of StartZeit for that
 * race into its edit field, and only defined primary classes with class start timing are editable.
 * "OK" writes the typed slot back into every Klassen record with that class number. execute() is
 * fill(), show() and the view's modal loop; accepted_ tells whether "OK" ended it.
 */
#include "entry/TDlgStartZt.h"

#include "entry/ResultTimes.h"
#include "store/ClassParams.h"
#include "store/DataModule.h"
#include "store/TableRows.h"

namespace kw::entry {

using store::ClassParams;

TDlgStartZt::TDlgStartZt(store::DataModule& dm, store::ClassParams& params)
    : Page(kWindowName), dm_(dm), params_(params) {
    setCaption(" Startzeit");
    add(LblTitel);
    for (int n = ClassParams::kFirstClass; n <= ClassParams::kLastClass; ++n) {
        const auto i = static_cast<std::size_t>(n - 1);
        LblKl[i] = std::make_unique<page::Label>("LblKl" + std::to_string(n));
        EdStartZt[i] = std::make_unique<page::Edit>("EdStartZt" + std::to_string(n));
        // The field takes at most one slot's eight characters, "hh:mm:ss".
        EdStartZt[i]->setMaxLength(ResultTimes::kSlotLength);
        add(*LblKl[i]);
        add(*EdStartZt[i]);
    }
    add(BtnOK);
    add(BtnAbbrechen);
    BtnOK.setCaption("OK");
    BtnAbbrechen.setCaption("Abbrechen");
    BtnOK.OnClick = [this] { BtnOKClick(); };
    BtnAbbrechen.OnClick = [this] { BtnAbbrechenClick(); };
}

bool TDlgStartZt::execute(int race) {
    fill(race);
    accepted_ = false;
    show();
    if (ShowModal) ShowModal();
    return accepted_;
}

void TDlgStartZt::fill(int race) {
    race_ = race;
    LblTitel.setCaption("Startzeit oder Zeitversatz pro Klasse eingeben für Wettfahrt " +
                        std::to_string(race));
    store::TableRows klassen(dm_.table(store::TableId::Klassen));
    for (int n = ClassParams::kFirstClass; n <= ClassParams::kLastClass; ++n) {
        const store::ClassParam& p = params_.at(n);
        // `on` decides both whether the stored slot is read and whether the field can be edited;
        // other classes show "00:00:00".
        const bool on = p.Defined && p.isPrimary() && p.isClassStartTimed();
        LblKl[static_cast<std::size_t>(n - 1)]->setCaption(std::to_string(n) + "  " + p.Name);
        std::string text = ResultTimes::kZeroTime;
        for (store::RecordId id : klassen.ids())
            if (on && klassen.integer(id, "KlNr") == n) {
                const std::string stored = klassen.text(id, "StartZeit");
                text = ResultTimes::slot(
                    stored.size() < ResultTimes::kStartZeitLength ? std::string() : stored, race);
            }
        field(n).setText(text);
        field(n).setEnabled(on);
        field(n).setModified(false);
    }
}

void TDlgStartZt::BtnOKClick() {
    // The regatta is marked changed as soon as "OK" is pressed, before any record is written.
    if (OnMarkChanged) OnMarkChanged();
    store::TableRows klassen(dm_.table(store::TableId::Klassen));
    for (int n = ClassParams::kFirstClass; n <= ClassParams::kLastClass; ++n) {
        // Disabled fields are skipped, so those classes' StartZeit stays as stored.
        if (!field(n).enabled()) continue;
        for (store::RecordId id : klassen.ids()) {
            if (klassen.integer(id, "KlNr") != n) continue;
            std::string startZeit = klassen.text(id, "StartZeit");
            const std::string typed = field(n).text();
            // Only an eight-character entry replaces the race's slot, and it is stored as typed. A
            // shorter entry leaves a full StartZeit unchanged but resets a short one to fifteen
            // zero blocks.
            if (typed.size() == ResultTimes::kSlotLength)
                startZeit = ResultTimes::withSlot(startZeit, race_, typed);
            else if (startZeit.size() < ResultTimes::kStartZeitLength)
                startZeit = ResultTimes::zeroStartZeit();
            // The record is copied, changed and written back by its id.
            store::Record r = klassen.record(id);
            klassen.set(r, "StartZeit", startZeit);
            klassen.update(id, r);
        }
    }
    accepted_ = true;
    close();
}

} // namespace kw::entry
