/*
 * Runs the modal dialog that stores a boat type not yet in the boat-type file. execute resets and
 * prefills the edits and shows the dialog, then reports whether the save button stored a record.
 * Saving first checks the yardstick and the required fields. It then passes type and yardstick to
 * the boat callback of the choice targets, and stores the type through TableRows under error step
 * 551. The dialog closes only after a successful store or on cancel.
 */
#include "masterdata/TDialogBoot.h"

#include "platform/MessageBox.h"
#include "store/DataModule.h"
#include "store/Keys.h"
#include "store/TableRows.h"
#include "util/ErrorContext.h"
#include "util/ErrorNumberBox.h"

#include <algorithm>

namespace kw::masterdata {

namespace {
constexpr int kBoatStoreError = 551;
// An empty text counts as not all digits.
bool allDigits(const std::string& text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}
} // namespace

TDialogBoot::TDialogBoot(store::DataModule& dm, platform::MessageBox& messages, util::ErrorContext& errors,
                         ChoiceTargets& targets)
    : Page("TDialogBoot"), dm_(dm), messages_(messages), errors_(errors), targets_(targets) {
    setCaption("  Neuen Boots-Typ speichern...");
    for (page::Control* c : std::initializer_list<page::Control*>{
             &EdBoot, &EdYstick, &EdAB, &EdDef, &EdKategorie, &EdBemerkung, &BtnSpeichern, &BtnAbbrechen})
        add(*c);
    // The 20 matches the cut in execute, so a typed type longer than the field is shortened the
    // same way.
    EdBoot.setMaxLength(20);
    EdYstick.setMaxLength(3);
    EdAB.setMaxLength(2);
    EdDef.setMaxLength(10);
    EdKategorie.setMaxLength(20);
    EdBemerkung.setMaxLength(50);
    BtnSpeichern.setCaption("Speichern");
    BtnAbbrechen.setCaption("Abbrechen");
    EdYstick.OnExit = [this] { EdYstickExit(); };
    BtnSpeichern.OnClick = [this] { BtnSpeichernClick(); };
    BtnAbbrechen.OnClick = [this] { BtnAbbrechenClick(); };
}

std::string TDialogBoot::digitsMessage() {
    return "Yardstick-Zahl nur als numerischen Wert eingeben!";
}
std::string TDialogBoot::rangeMessage() {
    return "Bitte die Yardstickzahl als zwei- oder dreistelligen Wert eingeben!";
}
std::string TDialogBoot::emptyTypeMessage() {
    return "Bitte einen Boots-Typ eingeben.\rOhne diese Angabe ist das Speichern nicht möglich!";
}
std::string TDialogBoot::emptyYardstickMessage() {
    return "Bitte eine Yardstickzahl eingeben.\rOhne diese Angabe macht das Speichern keinen Sinn!";
}
std::string TDialogBoot::duplicateMessage(const std::string& type, const std::string& yardstick) {
    return "Der Bootstyp \"" + type + "\" mit dem Yardstick \"" + yardstick + "\"" + "\r" +
           "existiert schon!" + "\r" + "\r" + "Eine Doppeleingabe ist nicht möglich.";
}
std::string TDialogBoot::notStoredMessage(const std::string& type) {
    return "Der Boots-Typ  \"" + type + "\"  wurde  n i c h t  gespeichert!";
}

bool TDialogBoot::execute(const std::string& typedType) {
    stored_ = false;
    // stored_ is reset first, so it can only be true if the save button succeeds during this
    // showing.
    EdBoot.setText(typedType.substr(0, std::min<std::size_t>(typedType.size(), 20)));
    for (page::Edit* e : {&EdYstick, &EdAB, &EdDef, &EdKategorie, &EdBemerkung})
        e->setText("");
    EdBoot.setFocus();
    show();
    // Without a ShowModal handler, execute returns at once with false.
    if (ShowModal) ShowModal();
    return stored_;
}

bool TDialogBoot::yardstickAccepted() {
    const std::string text = EdYstick.text();
    // An empty yardstick passes here, so leaving the edit empty gives no message. On save it is
    // caught by the empty test.
    if (text.empty()) return true;
    const char* message = nullptr;
    // The digit test comes first, so stoi never sees letters or a sign. With at most three digits,
    // "5" and "05" fail the range, while "010" passes as 10.
    if (!allDigits(text))
        message = "digits";
    else if (const int v = std::stoi(text); v < 10 || v > 999)
        message = "range";
    if (!message) return true;
    // The first letter of the chosen tag picks the message.
    messages_.error(message[0] == 'd' ? digitsMessage() : rangeMessage());
    EdYstick.setText("");
    EdYstick.setFocus();
    return false;
}

void TDialogBoot::EdYstickExit() {
    yardstickAccepted();
}

void TDialogBoot::BtnSpeichernClick() {
    if (!yardstickAccepted()) return;
    if (EdBoot.text().empty()) {
        messages_.warning(emptyTypeMessage());
        EdBoot.setFocus();
        return;
    }
    if (EdYstick.text().empty()) {
        messages_.warning(emptyYardstickMessage());
        EdYstick.setFocus();
        return;
    }
    // The callback gets type and yardstick before the store, so they reach the entry even when the
    // store then refuses a duplicate.
    if (targets_.boat) targets_.boat(EdBoot.text(), EdYstick.text());
    bool accepted = false;
    if (!util::runGuarded(errors_, messages_,
                          [&] {
                              util::ErrorContext::Step step(errors_, kBoatStoreError);
                              accepted = storeType();
                          }) ||
        !accepted)
        return;
    stored_ = true;
    close();
}

bool TDialogBoot::storeType() {
    store::Table& table = dm_.table(store::TableId::Boote);
    // A closed table stores nothing and returns false, so the dialog stays open without a message.
    if (!table.isOpen()) return false;
    store::TableRows rows(table);
    const std::string type = EdBoot.text();
    const int yardstick = std::stoi(EdYstick.text());
    std::vector<int> suffixes;
    for (store::RecordId id : rows.ids()) {
        if (rows.text(id, "Boot") != type) continue;
        // A duplicate is the same type text, compared with case, and the same integer yardstick.
        // Other rows of the same type only give their index suffixes, so the new BootIndex takes
        // the first free suffix.
        if (rows.integer(id, "Yst") == yardstick) {
            messages_.warning(duplicateMessage(type, EdYstick.text()));
            return false;
        }
        suffixes.push_back(store::indexSuffix(rows.text(id, "BootIndex")));
    }
    store::Record r = rows.emptyRecord();
    rows.set(r, "BootIndex", store::bootIndex(type, store::firstFreeSuffix(suffixes)));
    rows.set(r, "Aktiv", std::string("x"));
    rows.set(r, "Boot", type);
    // The yardstick goes into both the text field Ystick and the integer field Yst.
    rows.set(r, "Ystick", std::to_string(yardstick));
    rows.set(r, "Yst", yardstick);
    rows.set(r, "AB", EdAB.text());
    rows.set(r, "Def", EdDef.text());
    rows.set(r, "Kategorie", EdKategorie.text());
    rows.set(r, "Bemerkung", EdBemerkung.text());
    rows.insert(r);
    return true;
}

void TDialogBoot::BtnAbbrechenClick() {
    messages_.information(notStoredMessage(EdBoot.text()));
    // Empty values tell the callback that no boat type was chosen.
    if (targets_.boat) targets_.boat("", "");
    close();
}

} // namespace kw::masterdata
