/*
 * Edits the helmsman's address fields of the current record of a store view in a modal dialog.
 * execute copies the seven view fields named in kFields into the edit boxes of the same index and
 * shows the dialog. "OK" writes the boxes back, then closes; stored_ carries that outcome back to
 * execute, which resets it before showing.
 */
#include "masterdata/TDialogStmAdr.h"

#include "platform/MessageBox.h"
#include "store/View.h"

namespace kw::masterdata {

TDialogStmAdr::TDialogStmAdr(store::View& entries, platform::MessageBox& messages)
    : Page("TDialogStmAdr"), entries_(entries), messages_(messages) {
    setCaption("Steuerman/frau Adressen-Eingabe");
    // Widths pair by index with fields and kFields, so all three arrays must keep the same length
    // and order.
    const int widths[7] = {20, 15, 30, 30, 16, 35, 12};
    for (std::size_t i = 0; i < fields.size(); ++i) {
        fields[i].setMaxLength(widths[i]);
        add(fields[i]);
    }
    add(BtnOK);
    add(BtnAbbrechen);
    BtnOK.setCaption("OK");
    BtnAbbrechen.setCaption("Abbrechen");
    BtnOK.OnClick = [this] { BtnOKClick(); };
    BtnAbbrechen.OnClick = [this] { BtnAbbrechenClick(); };
}

bool TDialogStmAdr::execute() {
    if (!entries_.isOpen() || (entries_.isEmpty() && !entries_.isEditing())) return false;
    stored_ = false;
    for (std::size_t i = 0; i < fields.size(); ++i)
        fields[i].setText(entries_.asText(kFields[i]));
    fields[0].setFocus();
    show();
    if (ShowModal) ShowModal();
    return stored_;
}

void TDialogStmAdr::BtnOKClick() {
    const bool wasEditing = entries_.isEditing();
    try {
        // When edit() or post() reports failure, the handler returns without closing or setting
        // stored_, so the dialog stays open.
        if (!wasEditing && !entries_.edit()) return;
        for (std::size_t i = 0; i < fields.size(); ++i)
            entries_.setText(kFields[i], fields[i].text());
        // An entry that was already being edited is stored with the rest of what was typed.
        if (!wasEditing && !entries_.post()) return;
    } catch (const std::exception& e) {
        messages_.error(e.what());
        return;
    }
    stored_ = true;
    close();
}

void TDialogStmAdr::BtnAbbrechenClick() {
    close();
}

} // namespace kw::masterdata
