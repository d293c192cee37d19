/*
 * Copies fields of a store view's current record into bound edits, check boxes and combo boxes,
 * and clears their modified marks. A following form hears the view through a display listener.
 * beginEdit puts the view into edit state without losing what the operator has entered.
 */
#include "page/RecordForm.h"

#include "page/CheckBox.h"
#include "page/ComboBox.h"
#include "page/Edit.h"
#include "store/View.h"
#include "util/DecimalText.h"

namespace kw::page {

RecordForm::RecordForm(store::View& view, bool followView) : view_(view) {
    if (followView) listener_ = view_.addDisplayListener([this] { viewChanged(); });
}

RecordForm::~RecordForm() {
    if (listener_) view_.removeDisplayListener(listener_);
}

void RecordForm::add(Edit& edit, std::string field, int decimals) {
    links_.push_back({&edit, std::move(field), decimals});
}

void RecordForm::add(CheckBox& box, std::string field) {
    links_.push_back({&box, std::move(field), -1});
}

void RecordForm::add(ComboBox& combo, std::string field) {
    links_.push_back({&combo, std::move(field), -1});
}

void RecordForm::viewChanged() {
    const int state = static_cast<int>(view_.state());
    const bool editing = view_.isEditing();
    // While editing, further notices in the same state leave the controls alone so typed text
    // survives; a change of state, such as browse to edit, shows once.
    if (editing && shownState_ == state) return;
    shownState_ = state;
    show();
}

std::string RecordForm::fieldText(const std::string& field) const {
    // No record means a closed view, or an empty one that is not inserting; the text is then "".
    if (!view_.isOpen() || (view_.isEmpty() && !view_.isEditing())) return {};
    // The first link for the field with decimals >= 0 formats it as a number; null values and
    // undecimaled fields use the view's text.
    for (const Link& link : links_)
        if (link.field == field && link.decimals >= 0 && !view_.isNull(field))
            return util::decimalText(view_.asNumber(field), link.decimals);
    return view_.asText(field);
}

void RecordForm::show() {
    showLinks(view_.isOpen() && (!view_.isEmpty() || view_.isEditing()));
}

void RecordForm::clear() {
    showLinks(false);
}

void RecordForm::setField(const Control& control, const std::string& field) {
    for (Link& link : links_)
        if (link.control == &control) link.field = field;
}

void RecordForm::showLinks(bool hasRecord) {
    for (const Link& link : links_) {
        const std::string text = hasRecord ? fieldText(link.field) : std::string();
        if (auto* edit = dynamic_cast<Edit*>(link.control)) {
            edit->setText(text);
        } else if (auto* box = dynamic_cast<CheckBox*>(link.control)) {
            // A check box reads the field as a bool rather than its text, and stays unchecked
            // without a record.
            box->setChecked(hasRecord && view_.asBool(link.field));
        } else if (auto* combo = dynamic_cast<ComboBox*>(link.control)) {
            int index = -1;
            // The last equal line wins; with no match the index stays -1, so no line is chosen.
            for (std::size_t i = 0; i < combo->items().size(); ++i)
                if (combo->items()[i] == text) index = int(i);
            combo->setItemIndex(index);
        }
        link.control->setModified(false);
    }
}

std::string RecordForm::fieldOf(const Control& control) const {
    for (const Link& link : links_)
        if (link.control == &control) return link.field;
    return {};
}

bool RecordForm::beginEdit(Control* typedInto) {
    if (!view_.isOpen()) return false;
    if (view_.isEditing()) return true;
    auto* edit = dynamic_cast<Edit*>(typedInto);
    auto* box = dynamic_cast<CheckBox*>(typedInto);
    auto* combo = dynamic_cast<ComboBox*>(typedInto);
    // What was entered is captured before view_.edit(), because the form may show the record being
    // edited and overwrite the controls.
    const std::string text = edit ? edit->text() : std::string();
    const bool checked = box && box->checked();
    const int index = combo ? combo->itemIndex() : -1;
    // A refused edit re-shows the record, dropping what was typed.
    if (!view_.edit()) {
        show();
        return false;
    }
    if (edit) edit->setText(text);
    if (box) box->setChecked(checked);
    if (combo) combo->setItemIndex(index);
    // showLinks cleared the mark, so it is set again for the page to see the change.
    if (typedInto) typedInto->setModified(true);
    return true;
}

void RecordForm::setEnabled(bool enabled) {
    for (const Link& link : links_)
        link.control->setEnabled(enabled);
}

} // namespace kw::page
