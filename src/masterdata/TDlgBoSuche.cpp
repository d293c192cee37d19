/*
 * Lists the boat-type table in a modal dialog and hands a chosen type with its yardstick to the
 * boat target. fill rebuilds the list lines and ids_ side by side, so a list line index picks its
 * record id. execute resets the per-call state and calls fill before showing. chosen_ tells
 * "Schließen" whether to empty the target.
 */
#include "masterdata/TDlgBoSuche.h"

#include "masterdata/BoatTypeLookup.h"
#include "masterdata/TDialogBoot.h"
#include "masterdata/TDlgClSuche.h"
#include "store/DataModule.h"
#include "store/TableRows.h"

namespace kw::masterdata {

TDlgBoSuche::TDlgBoSuche(store::DataModule& dm, BoatTypeLookup& lookup, TDialogBoot& newType,
                         ChoiceTargets& targets)
    : Page("TDlgBoSuche"), dm_(dm), lookup_(lookup), newType_(newType), targets_(targets) {
    setCaption("Bootstyp suchen ...");
    for (page::Control* c : std::initializer_list<page::Control*>{&LBoxBoote, &ChBNurAktive, &ChBAutoAktiv,
                                                                  &BtnNeuerBoot, &BtnSchliessen})
        add(*c);
    ChBNurAktive.setCaption("Nur aktivierte (x) Boote zeigen?");
    ChBAutoAktiv.setCaption("Gewählte Boote automatisch aktivieren (x)?");
    ChBNurAktive.setChecked(true);
    BtnNeuerBoot.setCaption("Neuer Bootstyp");
    BtnSchliessen.setCaption("Schließen");
    LBoxBoote.OnDblClick = [this] { LBoxBooteClick(); };
    ChBNurAktive.OnClick = [this] { ChBNurAktiveClick(); };
    BtnNeuerBoot.OnClick = [this] { BtnNeuerBootClick(); };
    BtnSchliessen.OnClick = [this] { BtnSchliessenClick(); };
}

void TDlgBoSuche::fill() {
    ids_.clear();
    std::vector<std::string> lines, firsts;
    store::TableRows rows(dm_.table(store::TableId::Boote));
    if (rows.isOpen()) {
        // showAll_ overrides the tick box for the whole of one execute, so a tick-box click that
        // refills the list still shows every type.
        const bool onlyActive = ChBNurAktive.checked() && !showAll_;
        for (store::RecordId id : rows.ids()) {
            if (onlyActive && !BoatTypeLookup::isActive(rows.text(id, "Aktiv"))) continue;
            ids_.push_back(id);
            const std::string type = rows.text(id, "Boot");
            firsts.push_back(type);
            lines.push_back(type + "\t" + rows.text(id, "Ystick") + "\t" + rows.text(id, "AB") + "\t" +
                            rows.text(id, "Def") + "\t" + rows.text(id, "Kategorie") + "\t" +
                            rows.text(id, "Bemerkung"));
        }
    }
    LBoxBoote.setItems(std::move(lines));
    LBoxBoote.setItemIndex(nearestLine(firsts, typed_));
    // The Bo view is left unfiltered after every fill.
    if (dm_.view(store::ViewId::Bo).isOpen()) dm_.view(store::ViewId::Bo).setFiltered(false);
}

void TDlgBoSuche::execute(const std::string& typedType) {
    typed_ = typedType;
    chosen_ = false;
    // The one-shot flag is consumed here, so only the next execute shows inactive types; later
    // ones follow the tick box again.
    showAll_ = showAllOnce_;
    showAllOnce_ = false;
    fill();
    LBoxBoote.setFocus();
    show();
    if (ShowModal) ShowModal();
}

void TDlgBoSuche::LBoxBooteClick() {
    const int line = LBoxBoote.itemIndex();
    if (line < 0 || line >= int(ids_.size())) return;
    store::TableRows rows(dm_.table(store::TableId::Boote));
    const store::RecordId id = ids_[std::size_t(line)];
    std::string yardstick;
    // Keeps only the digits of the yardstick text, e.g. "ca. 98" gives "98".
    for (char c : rows.text(id, "Ystick"))
        if (c >= '0' && c <= '9') yardstick += c;
    chosen_ = true;
    if (targets_.boat) targets_.boat(rows.text(id, "Boot"), yardstick);
    // Activation happens after the target got the values and only for a type that is not yet
    // active.
    if (ChBAutoAktiv.checked() && !BoatTypeLookup::isActive(rows.text(id, "Aktiv"))) lookup_.activate(id);
    close();
}

void TDlgBoSuche::BtnNeuerBootClick() {
    // When the new-type dialog stores a type, this dialog closes with chosen_ set, so the target
    // is not emptied; otherwise the list is refilled and stays open.
    if (newType_.execute(typed_)) {
        chosen_ = true;
        close();
        return;
    }
    fill();
}

void TDlgBoSuche::BtnSchliessenClick() {
    // Closing without a double-clicked or newly stored type empties both type and yardstick in the
    // target.
    if (!chosen_ && targets_.boat) targets_.boat("", "");
    close();
}

} // namespace kw::masterdata
