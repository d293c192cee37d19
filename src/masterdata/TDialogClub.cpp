/*
 * Runs the modal dialog that stores a club not yet in the club file, for the person whose number
 * execute receives. Saving needs a club abbreviation. It passes person, club and federation number
 * to the club callback of the choice targets, then stores the club through TableRows under error
 * step 501. After a successful store the edits are cleared, the dialog closes, and focusAfterClub
 * moves the focus for the same person. Cancel reports that nothing was stored and passes empty
 * values to the club callback.
 */
#include "masterdata/TDialogClub.h"

#include "platform/MessageBox.h"
#include "store/DataModule.h"
#include "store/Keys.h"
#include "store/TableRows.h"
#include "util/ErrorContext.h"
#include "util/ErrorNumberBox.h"

namespace kw::masterdata {

namespace {
constexpr int kClubStoreError = 501;
}

TDialogClub::TDialogClub(store::DataModule& dm, platform::MessageBox& messages, util::ErrorContext& errors,
                         ChoiceTargets& targets)
    : Page("TDialogClub"), dm_(dm), messages_(messages), errors_(errors), targets_(targets) {
    setCaption("  Neuen Segelclub speichern...");
    for (page::Control* c : std::initializer_list<page::Control*>{&EdClub, &EdDSVNr, &EdClubName,
                                                                  &EdBemerkung, &BtnSpeichern, &BtnAbbrechen})
        add(*c);
    EdClub.setMaxLength(8);
    EdDSVNr.setMaxLength(5);
    EdClubName.setMaxLength(65);
    EdBemerkung.setMaxLength(50);
    BtnSpeichern.setCaption("Speichern");
    BtnAbbrechen.setCaption("Abbrechen");
    BtnSpeichern.OnClick = [this] { BtnSpeichernClick(); };
    BtnAbbrechen.OnClick = [this] { BtnAbbrechenClick(); };
}

std::string TDialogClub::emptyMessage() {
    return "Bitte eine Club-Abkürzung eingeben.\rOhne Angabe eines Clubs ist das Speichern nicht möglich!";
}

std::string TDialogClub::duplicateMessage(const std::string& club, const std::string& number) {
    return "Die Clubabkürzung \"" + club + "\" mit der DSV-Nr \"" + number + "\"  " + "\r" +
           "existiert bereits!" + "\r" + "Eine doppelte Speicherung ist  n i c h t  möglich.";
}

std::string TDialogClub::notStoredMessage(const std::string& club) {
    return "Der Club  \"" + club + "\"  wurde  n i c h t  gespeichert!";
}

// The person number is kept so that both callbacks can name the same person after the dialog
// closes.
bool TDialogClub::execute(int person, const std::string& typedClub) {
    person_ = person;
    stored_ = false;
    EdClub.setText(typedClub);
    for (page::Edit* e : {&EdDSVNr, &EdClubName, &EdBemerkung})
        e->setText("");
    EdClub.setFocus();
    show();
    if (ShowModal) ShowModal();
    return stored_;
}

void TDialogClub::BtnSpeichernClick() {
    const std::string club = EdClub.text();
    if (club.empty()) {
        messages_.warning(emptyMessage());
        EdClub.setFocus();
        return;
    }
    // The callback runs before the store, so the entry gets the club even when the store then
    // refuses a duplicate.
    if (targets_.club) targets_.club(person_, club, EdDSVNr.text());
    bool accepted = false;
    if (!util::runGuarded(errors_, messages_,
                          [&] {
                              util::ErrorContext::Step step(errors_, kClubStoreError);
                              accepted = storeClub();
                          }) ||
        !accepted)
        return;
    stored_ = true;
    // The edits are cleared only after a successful store. A refused save keeps them for
    // correction.
    for (page::Edit* e : {&EdClub, &EdDSVNr, &EdClubName, &EdBemerkung})
        e->setText("");
    close();
    // Called after close, so the focus moves on the form behind the dialog.
    if (targets_.focusAfterClub) targets_.focusAfterClub(person_);
}

bool TDialogClub::storeClub() {
    store::Table& table = dm_.table(store::TableId::Clubs);
    if (!table.isOpen()) return false;
    store::TableRows rows(table);
    const std::string club = EdClub.text();
    const std::string number = EdDSVNr.text();
    std::vector<int> suffixes;
    for (store::RecordId id : rows.ids()) {
        if (rows.text(id, "Club") != club) continue;
        // A duplicate needs both the same abbreviation and the same federation number text,
        // compared exactly, and an empty number counts as a value. Other rows with the
        // abbreviation only give their suffixes, so the new ClubIndex takes the first free one.
        if (rows.text(id, "DSVNr") == number) {
            messages_.warning(duplicateMessage(club, number));
            return false;
        }
        suffixes.push_back(store::indexSuffix(rows.text(id, "ClubIndex")));
    }
    store::Record r = rows.emptyRecord();
    rows.set(r, "ClubIndex", store::clubIndex(club, store::firstFreeSuffix(suffixes)));
    rows.set(r, "Club", club);
    rows.set(r, "DSVNr", number);
    rows.set(r, "ClubName", EdClubName.text());
    rows.set(r, "Bemerkung", EdBemerkung.text());
    rows.insert(r);
    return true;
}

void TDialogClub::BtnAbbrechenClick() {
    messages_.information(notStoredMessage(EdClub.text()));
    // Empty club and number tell the callback that nothing was chosen for this person.
    if (targets_.club) targets_.club(person_, "", "");
    close();
}

} // namespace kw::masterdata
