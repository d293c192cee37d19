// The entry page: writing and checking the fields of the form.

#include "entry/TSheetSegler.h"

#include "entry/EntryFieldChecks.h"
#include "entry/EntryLinks.h"
#include "entry/EntryLookups.h"
#include "platform/MessageBox.h"
#include "store/ClassParams.h"
#include "store/DataModule.h"
#include "util/DecimalText.h"
#include "util/Padding.h"
#include "util/TextCase.h"

#include <algorithm>
#include <cctype>

namespace kw::entry {

using store::ViewId;

namespace {
bool hasDigit(const std::string& text) {
    // The cast to unsigned char keeps std::isdigit defined for characters such as umlauts, which
    // are negative as signed char.
    return std::any_of(text.begin(), text.end(),
                       [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
}
} // namespace

void TSheetSegler::wireEvents() {
    Ed2KlNr.OnExit = [this] { Ed2KlNrExit(); };
    LBoxSeKlassen.OnDblClick = [this] { LBoxSeKlassenDblClick(); };
    LBoxKlWahl.OnDblClick = [this] { LBoxKlWahlDblClick(); };
    // Plain text fields are written to the record on every keystroke.
    for (page::Edit* e : {&EdNat, &EdSNr, &EdYachtName, &EdBoot, &EdYKGrund, &EdTeam})
        e->OnChange = [this, e] { TextFieldChange(*e); };
    for (page::Edit* e : {&EdILC, &EdGPH, &EdPLT, &EdPLD, &EdQualRg, &EdStGeld, &EdStGeld2})
        e->OnChange = [this, e] { NumberFieldChange(*e); };
    // The fee fields have an exit handler only for multiple selection, where leaving them records
    // a bulk change.
    for (page::Edit* e : {&EdStGeld, &EdStGeld2})
        e->OnExit = [this, e] {
            if (mode_ == Mode::Multiple) bulkFieldExit(*e);
        };
    EdSNr.OnExit = [this] { EdSNrExit(); };
    EdTeam.OnExit = [this] { EdTeamExit(); };
    // A change here only starts editing; the value is written after it has been checked when the
    // field is left.
    EdYstckK.OnChange = [this] { beginEdit(EdYstckK); };
    EdYstckK.OnExit = [this] { EdYstckKExit(); };
    EdBoot.OnExit = [this] { EdBootExit(); };
    EdPKl.OnChange = [this] { beginEdit(EdPKl); };
    // Primary and secondary class fields share one check; checkClassField tells them apart by
    // address.
    EdPKl.OnExit = [this] { ClassFieldExit(EdPKl); };
    for (const auto& sk : EdSK) {
        page::Edit* e = sk.get();
        e->OnChange = [this, e] { beginEdit(*e); };
        e->OnExit = [this, e] { ClassFieldExit(*e); };
    }
    for (page::CheckBox* b : {&ChBMeldeKarte, &ChBSegelAnw, &ChBCheckIn})
        b->OnClick = [this, b] { MarkChange(*b); };
    ComboZArt.OnChange = [this] { ComboZArtChange(); };
    for (int k = 1; k <= 6; ++k)
        wirePerson(k);
    RGSeModus.OnChange = [this] { RGSeModusChange(); };
    NavSeEinfuegen.OnClick = [this] { NavSeEinfuegenClick(); };
    NavSeLoeschen.OnClick = [this] { NavSeLoeschenClick(); };
    NavSeSpeichern.OnClick = [this] { NavSeSpeichernClick(); };
    NavSeAbbrechen.OnClick = [this] { NavSeAbbrechenClick(); };
    tvSegler.OnRowChange = [this] { tvSeglerRowChange(); };
    tvSegler.OnTitleClick = [this](int column) { tvSeglerTitleClick(column); };
    tvSegler.OnCellEdited = [this](int row, int column, const std::string& text) {
        tvSeglerCellEdited(row, column, text);
    };
    tvSegler.OnSelectionChange = [this] { tvSeglerSelectionChange(); };
}

void TSheetSegler::wirePerson(int k) {
    // Name, first name, club and DSV number write their text directly; year and date get their own
    // checks below.
    for (int f : {0, 1, 4, 5}) {
        page::Edit* e = &personField(k, f);
        e->OnChange = [this, e] { TextFieldChange(*e); };
    }
    page::Edit* year = &personField(k, 2);
    year->OnChange = [this, year] { YearFieldChange(*year); };
    page::Edit* date = &personField(k, 3);
    date->OnChange = [this, date] { beginEdit(*date); };
    date->OnExit = [this, date] { DateFieldExit(*date); };
    personField(k, 4).OnExit = [this, k] { ClubFieldExit(k); };
    personField(k, 5).OnExit = [this, k] { DsvFieldExit(k); };
    // A crew person's record is stored as soon as the name, first name or year is left, as the
    // club and date handlers also do.
    if (k >= 4)
        for (int f : {0, 1, 2})
            personField(k, f).OnExit = [this] { postCrew(); };
}

// ---- writing

bool TSheetSegler::beginEdit(page::Control& control) {
    // Nothing is written in multiple selection, search mode or before a class is chosen; callers
    // then leave the record unchanged.
    if (mode_ == Mode::Multiple || mode_ == Mode::Search || !classChosen_) return false;
    store::View& s = segler();
    if (!s.isOpen()) return false;
    if (personOf(control) < 4) return form_.beginEdit(&control);
    if (s.state() == store::ViewState::Insert) return false; // written once the entry is stored
    // A crew field is written only when followCrew found the crew record of the current entry.
    return crewFound_ && crewForm_.beginEdit(&control);
}

bool TSheetSegler::writeText(page::Control& control, const std::string& text) {
    if (!beginEdit(control)) return false;
    // writeText returns false without writing whenever beginEdit refuses.
    return formOf(control).view().setText(fieldOf(control), text);
}

void TSheetSegler::TextFieldChange(page::Edit& edit) {
    // The text is reset only when it actually holds lower-case letters.
    if (&edit == &EdNat && util::upperCase(edit.text()) != edit.text())
        edit.setText(util::upperCase(edit.text()));
    // The flag lets EdSNrExit store the entry even when only the nationality changed.
    if (&edit == &EdNat || &edit == &EdSNr) natOrSailNumberChanged_ = true;
    writeText(edit, edit.text());
}

void TSheetSegler::NumberFieldChange(page::Edit& edit) {
    if (!beginEdit(edit)) return;
    store::View& s = segler();
    const std::string field = fieldOf(edit);
    const std::string text = util::trimBlanks(edit.text());
    // An empty field stores null, the ranking field needs a whole number and the others a decimal;
    // text that parses as neither, such as "1.5" in the ranking field, leaves the stored value
    // unchanged.
    int whole = 0;
    if (text.empty())
        s.setNull(field);
    else if (&edit == &EdQualRg && store::parseInteger(text, whole))
        s.setInt(field, whole);
    else if (const auto value = util::parseDecimal(text); value && &edit != &EdQualRg)
        s.setNumber(field, *value);
}

void TSheetSegler::MarkChange(page::CheckBox& box) {
    // In multiple selection the mark becomes a bulk change of "1" or "0" instead of a write to the
    // current record.
    if (mode_ == Mode::Multiple) return recordBulkSlot(box, box.checked() ? "1" : "0");
    if (beginEdit(box)) segler().setBool(fieldOf(box), box.checked());
}

void TSheetSegler::ComboZArtChange() {
    if (mode_ == Mode::Multiple) return recordBulkSlot(ComboZArt, ComboZArt.selectedItem());
    writeText(ComboZArt, ComboZArt.selectedItem());
}

void TSheetSegler::EdSNrExit() {
    // The entry is stored only when the sail number or nationality changed since the last store
    // and the sail number is not empty.
    const bool changed = EdSNr.modified() || natOrSailNumberChanged_;
    EdSNr.setModified(false);
    if (!changed || EdSNr.text().empty() || !segler().isOpen() || !segler().isEditing()) return;
    postEntry();
}

// ---- classes

void TSheetSegler::ClassFieldExit(page::Edit& edit) {
    if (!edit.modified()) return;
    // In multiple selection the class goes to the bulk changes unchecked here; otherwise it is
    // checked only while the entry is being edited.
    if (mode_ == Mode::Multiple) return bulkFieldExit(edit);
    if (segler().isOpen() && segler().isEditing()) checkClassField(edit);
}

bool TSheetSegler::checkClassField(page::Edit& edit) {
    // The flag is cleared first, so runPendingFieldChecks does not check the same text again.
    edit.setModified(false);
    const bool primary = &edit == &EdPKl;
    const std::string text = util::removeBlanks(edit.text());
    int n = 0;
    // An empty field is accepted and stored empty; a rejected class shows its message, sets n to 0
    // and clears the field, with the focus back on it.
    const auto verdict = text.empty() ? EntryFieldChecks::ClassVerdict::Accepted
                                      : EntryFieldChecks::checkClass(text, !primary, params_, n);
    if (verdict != EntryFieldChecks::ClassVerdict::Accepted) {
        messages_.error(EntryFieldChecks::classMessage(verdict, n, !primary));
        n = 0;
        edit.setFocus();
    }
    // The field then shows the number the check found, e.g. n = 3 gives "3", so the text and the
    // record agree.
    edit.setText(n > 0 ? std::to_string(n) : std::string());
    writeText(edit, edit.text());
    // rememberedClass_ holds the primary class from when editing began, so links hear of a real
    // change only, e.g. 3 to 5.
    if (primary && n != rememberedClass_) links_.primaryClassChanged(n);
    return verdict == EntryFieldChecks::ClassVerdict::Accepted;
}

void TSheetSegler::ClassFieldDblClick(page::Edit& edit) {
    const bool secondary = &edit != &EdPKl;
    std::vector<std::string> lines;
    params_.forEachDefined([&](int n, const store::ClassParam& p) {
        // The list holds only secondary classes for the SK fields and only primary ones for the
        // primary field, each as tab, number, tab, name.
        if (p.isSecondary() == secondary) lines.push_back("\t" + std::to_string(n) + "\t" + p.Name);
    });
    // The target field is kept until LBoxKlWahlDblClick uses it and clears it.
    classListTarget_ = &edit;
    LBoxKlWahl.setItems(lines);
    LBoxKlWahl.setItemIndex(lines.empty() ? -1 : 0);
    LBoxKlWahl.setVisible(true);
    LBoxKlWahl.setFocus();
}

void TSheetSegler::LBoxKlWahlDblClick() {
    const std::string line = LBoxKlWahl.selectedItem();
    LBoxKlWahl.setVisible(false);
    page::Edit* target = classListTarget_;
    classListTarget_ = nullptr;
    if (!target || line.size() < 2) return;
    // The number lies between the leading tab and the next one, e.g. "\t7\tOpti" gives substr(1,
    // 1) = "7"; without a second tab the rest of the line is taken.
    const auto second = line.find('\t', 1);
    target->viewTextEdited(line.substr(1, second == std::string::npos ? std::string::npos : second - 1));
    // The chosen number goes through the same exit path as a typed one.
    ClassFieldExit(*target);
    target->setFocus();
}

// ---- years and dates of birth

void TSheetSegler::YearFieldChange(page::Edit& edit) {
    // The year is checked on every change; rejected text is cleared, and the empty text is still
    // written so the record does not keep the rejected value.
    if (!EntryFieldChecks::yearOfBirthAccepted(edit.text())) {
        messages_.error(EntryFieldChecks::yearOfBirthMessage());
        edit.setText("");
        edit.setFocus();
    }
    writeText(edit, edit.text());
}

void TSheetSegler::DateFieldExit(page::Edit& edit) {
    if (!edit.modified()) return;
    // The check runs only while the person's own record, entry or crew, is being edited.
    if (formOf(edit).view().isOpen() && formOf(edit).view().isEditing()) checkDateField(edit);
}

bool TSheetSegler::checkDateField(page::Edit& edit) {
    edit.setModified(false);
    // Text with no digit counts as no date, so both the date and the year derived from it become
    // empty.
    if (!hasDigit(edit.text())) edit.setText("");
    const int k = personOf(edit);
    page::Edit& year = personField(k, 2);
    // The year is always derived from the date and written with it, so both columns stay in step.
    year.setText(EntryFieldChecks::yearOfDate(edit.text()));
    writeText(edit, edit.text());
    writeText(year, year.text());
    if (k >= 4) postCrew();
    // A date is never refused here, so runPendingFieldChecks is not stopped by dates.
    return true;
}

// ---- yardstick correction and team

void TSheetSegler::EdYstckKExit() {
    if (EdYstckK.modified() && segler().isOpen() && segler().isEditing()) checkYstckK();
}

bool TSheetSegler::checkYstckK() {
    EdYstckK.setModified(false);
    const auto value = EntryFieldChecks::yardstickCorrection(EdYstckK.text());
    if (!value) {
        messages_.error(EntryFieldChecks::yardstickCorrectionMessage());
        EdYstckK.setFocus();
    }
    // An invalid correction empties the field and the record.
    EdYstckK.setText(value.value_or(""));
    writeText(EdYstckK, EdYstckK.text());
    return value.has_value();
}

void TSheetSegler::EdTeamExit() {
    if (!EdTeam.modified()) return;
    // In multiple selection the modified flag stays set for bulkFieldExit.
    if (mode_ == Mode::Multiple) return bulkFieldExit(EdTeam);
    EdTeam.setModified(false);
    // An accepted team leaves the text already written by TextFieldChange as it is.
    if (EntryFieldChecks::teamAccepted(EdTeam.text())) return;
    messages_.error(EntryFieldChecks::teamMessage());
    EdTeam.setText("");
    writeText(EdTeam, "");
    EdTeam.setFocus();
}

// ---- clubs and federation numbers

void TSheetSegler::ClubFieldExit(int k) {
    page::Edit& club = personField(k, 4);
    page::Edit& dsv = personField(k, 5);
    // The lookup runs only when the club was typed and the person's record is being edited.
    if (!club.modified() || !formOf(club).view().isOpen() || !formOf(club).view().isEditing()) return;
    club.setModified(false);
    if (options_.noDsvNumbers) {
        dsv.setText("");
    } else if (lookups_.clubFileOpen()) {
        const EntryLookups::Result r =
            club.text().empty() ? EntryLookups::Result{} : lookups_.lookUpClub(club.text());
        dsv.setText(r.status == EntryLookups::Found::Found ? r.value : std::string());
        writeText(dsv, dsv.text());
        // A typed club not found in the file opens the choice dialog so the operator can pick one.
        if (!club.text().empty() && r.status != EntryLookups::Found::Found) lookups_.openClubChoice(k);
    }
    // With the club file closed, the DSV field keeps its text and is still written.
    writeText(dsv, dsv.text());
    // Crew persons store their own record; helmsman and crew 2 and 3 store the entry only once its
    // key is complete.
    if (k >= 4)
        postCrew();
    else
        postEntryWhenKeyComplete();
}

void TSheetSegler::DsvFieldExit(int k) {
    page::Edit& club = personField(k, 4);
    page::Edit& dsv = personField(k, 5);
    if (!dsv.modified()) return;
    dsv.setModified(false);
    if (!lookups_.clubFileOpen() || dsv.text().empty()) return;
    // A DSV number found in the club file fills in its club; a number not found clears both fields
    // and returns the focus.
    if (const auto found = lookups_.clubOfNumber(dsv.text())) {
        club.setText(*found);
        writeText(club, club.text());
        return;
    }
    messages_.warning("Die DSV-Nr.  \"" + dsv.text() + "\"  wurde in der Clubs-Datei  n i c h t  gefunden!");
    club.setText("");
    dsv.setText("");
    writeText(club, "");
    writeText(dsv, "");
    dsv.setFocus();
}

void TSheetSegler::takeClubChoice(int k, const std::string& club, const std::string& number) {
    page::Edit& clubField = personField(k, 4);
    page::Edit& dsv = personField(k, 5);
    clubField.setText(club);
    dsv.setText(number);
    if (mode_ == Mode::Multiple) {
        recordBulkSlot(clubField, club);
        recordBulkSlot(dsv, number);
    } else {
        writeText(clubField, club);
        writeText(dsv, number);
    }
    // The flags are cleared so leaving the fields does not look up what the dialog just set.
    clubField.setModified(false);
    dsv.setModified(false);
}

void TSheetSegler::takeBoatChoice(const std::string& type, const std::string& yardstick) {
    EdBoot.setText(type);
    EdYstck.setText(yardstick);
    if (mode_ == Mode::Multiple) {
        recordBulkSlot(EdBoot, type);
        recordBulkSlot(EdYstck, yardstick);
    } else {
        writeText(EdBoot, type);
        writeText(EdYstck, yardstick);
    }
    EdBoot.setModified(false);
    EdYstck.setModified(false);
}

void TSheetSegler::focusAfterClub(int k) {
    page::Edit& dsv = personField(k, 5);
    // Focus goes to the DSV field when usable, else to the next person's name when shown; after
    // person 6, or with no next row, it goes to the boat type.
    if (dsv.visible() && !dsv.readOnly()) return dsv.setFocus();
    if (k < 6 && personField(k + 1, 0).visible()) return personField(k + 1, 0).setFocus();
    EdBoot.setFocus();
}

// ---- boat type

bool TSheetSegler::yardstickLookedUp() const {
    int n = 0;
    store::parseInteger(segler().asText("PKl"), n);
    // The entry's primary class counts first, then the chosen class; with neither, e.g. an empty
    // PKl under all classes, only the setting decides.
    if (n == 0) n = currentClass_;
    if (!store::ClassParams::isClassNumber(n)) return alwaysYardstick_;
    const store::ClassParam& p = params_.at(n);
    // ORC classes never take a yardstick from the boat type.
    if (p.isOrc()) return false;
    return alwaysYardstick_ || p.Kangaroo || p.isClassStartTimed() || p.hasIndividualStart();
}

void TSheetSegler::EdBootExit() {
    if (!EdBoot.modified() || !segler().isOpen() || !segler().isEditing()) return;
    EdBoot.setModified(false);
    // The yardstick is cleared when it is not looked up for this class or no boat type is given.
    if (!yardstickLookedUp() || EdBoot.text().empty()) {
        EdYstck.setText("");
    } else if (lookups_.boatFileOpen()) {
        const EntryLookups::Result r = lookups_.lookUpBoat(EdBoot.text());
        EdYstck.setText(r.status == EntryLookups::Found::Found ? r.value : std::string());
        writeText(EdYstck, EdYstck.text());
        // An unknown boat type opens the choice dialog with the yardstick left empty.
        if (r.status != EntryLookups::Found::Found) lookups_.openBoatChoice();
    }
    // With the boat file closed the yardstick keeps its text and is written as it is.
    writeText(EdYstck, EdYstck.text());
    postEntryWhenKeyComplete();
}

// ---- storing

// Leaving a field of a new entry stores it only once its key is complete: the operator may type
// the helmsman, club or boat before the sail number without being asked for the sail number.
// Storing by the navigator, another row or another page still asks for it.
void TSheetSegler::postEntryWhenKeyComplete() {
    store::View& s = segler();
    // Only a new entry without a sail number is held back; edits of stored entries are always
    // posted.
    if (s.isOpen() && s.state() == store::ViewState::Insert && util::isBlank(s.asText("SNr"))) return;
    postEntry();
}

void TSheetSegler::postEntry() {
    store::View& s = segler();
    if (!s.isOpen() || !s.isEditing()) return;
    // Crew members 4 to 6 of a new entry get their record only when the entry is stored.
    std::vector<std::string> crewTexts;
    // Crew 4 to 6 of a new entry cannot be written while typing, because beginEdit refuses them,
    // so their texts are collected here in person-and-field order before the post.
    if (s.state() == store::ViewState::Insert)
        for (int k = 4; k <= 6; ++k)
            for (int f = 0; f < 6; ++f)
                crewTexts.push_back(personField(k, f).text());
    bool stored = false;
    // A store error is reported, and the entry stays in editing as a failed post.
    try {
        stored = s.post();
    } catch (const store::StoreError& e) {
        messages_.error(e.what());
    }
    if (!stored) {
        // The grid marks the entry still being edited; a new one has no row yet.
        tvSegler.setCurrentRow(s.state() == store::ViewState::Insert ? -1
                                                                     : tvSegler.shownRowOf(s.rowNumber()));
        return;
    }
    // After a successful store, nationality and sail number count as unchanged again.
    natOrSailNumberChanged_ = false;
    writePendingCrew(crewTexts);
}

void TSheetSegler::writePendingCrew(const std::vector<std::string>& texts) {
    store::View& crew = dm_.view(ViewId::Crew);
    // followCrew finds the crew record under the entry's new key before the collected texts are
    // written.
    const bool typed = std::any_of(texts.begin(), texts.end(), [](const auto& t) { return !t.empty(); });
    followCrew();
    // Nothing is written when no crew text was typed, no crew record was found, or editing it is
    // refused.
    if (!typed || !crewFound_ || !crew.edit()) return;
    std::size_t i = 0;
    // The texts are consumed in the order postEntry collected them: persons 4 to 6, six fields
    // each.
    for (int k = 4; k <= 6; ++k)
        for (int f = 0; f < 6; ++f)
            crew.setText(crewForm_.fieldOf(personField(k, f)), texts[i++]);
    postCrew();
    crewForm_.show();
}

void TSheetSegler::postCrew() {
    store::View& crew = dm_.view(ViewId::Crew);
    if (crew.isOpen() && crew.isEditing()) crew.post();
}

void TSheetSegler::resumeCrewLink() {
    crewLinkPaused_ = false;
    store::View& s = segler();
    // The crew record is sought again only when the entry is not being edited, as followEntry
    // does.
    if (s.isOpen() && !s.isEditing()) followCrew();
}

void TSheetSegler::followCrew() {
    if (crewLinkPaused_) return;
    store::View& s = segler();
    store::View& crew = dm_.view(ViewId::Crew);
    crewFound_ = false;
    if (crew.isOpen() && s.isOpen() && !s.isEmpty() && s.state() != store::ViewState::Insert) {
        // Pending crew edits are stored before the crew view moves to another record.
        postCrew();
        crewFound_ = crew.findKey({s.asText("SSNr")});
    }
    // During an insert the crew fields keep what was typed, so postEntry can collect it.
    if (crewFound_)
        crewForm_.show();
    else if (s.state() != store::ViewState::Insert)
        crewForm_.clear();
}

void TSheetSegler::followEntry() {
    store::View& s = segler();
    const int state = static_cast<int>(s.state());
    // The state is compared with the last one seen, so this block runs once per change of state
    // and not on every display change.
    if (state != shownState_) {
        shownState_ = state;
        int pkl = 0;
        if (s.state() == store::ViewState::Edit) store::parseInteger(s.asText("PKl"), pkl);
        // The primary class is read only when a stored entry starts editing; a new entry remembers
        // 0, so any class typed into it counts as a change.
        if (s.isEditing()) rememberedClass_ = pkl;
        // A new entry starts with empty crew fields rather than those of the previous entry.
        if (s.state() == store::ViewState::Insert) crewForm_.clear();
    }
    if (!s.isEditing()) {
        natOrSailNumberChanged_ = false;
        followCrew();
    }
    tvSegler.contentsChanged();
    // The grid marks no row when the view is closed or empty.
    tvSegler.setCurrentRow(s.isOpen() && !s.isEmpty() ? tvSegler.shownRowOf(s.rowNumber()) : -1);
    updateCommands();
}

} // namespace kw::entry
