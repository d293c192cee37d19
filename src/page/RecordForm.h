#pragma once

#include <string>
#include <vector>

namespace kw::page {
class Control;
class CheckBox;
class ComboBox;
class Edit;
} // namespace kw::page

namespace kw::store {
class View;
}

namespace kw::page {

// The controls of a form that show the fields of a view's current record. The form shows the record
// whenever the view moves, is refreshed or starts, stores or cancels an edit; while a record is being
// edited it leaves the controls alone, so what the operator types stays as typed. The page writes
// typed values into the record itself, by its rules.
//
//   RecordForm form(dm.view(ViewId::Klassen));
//   form.add(EdKlName, "KlName");
//   form.add(EdQFakt, "Q_Fakt", 2);      // a Number shown with two decimals
class RecordForm {
public:
    // A form that follows the view shows its current record by itself; one that does not is shown by
    // the page (a record that belongs to another view's record).
    explicit RecordForm(store::View& view, bool followView = true);
    ~RecordForm();
    RecordForm(const RecordForm&) = delete;
    RecordForm& operator=(const RecordForm&) = delete;

    store::View& view() const { return view_; }

    void add(Edit& edit, std::string field, int decimals = -1);
    void add(CheckBox& box, std::string field);
    // A list whose chosen line is the field's text (no line when the text is none of them).
    void add(ComboBox& combo, std::string field);

    // Shows the current record (empty controls without one) and clears the controls' modified marks.
    void show();
    // Empties every control, as for no record.
    void clear();
    // The control shows another field from now on.
    void setField(const Control& control, const std::string& field);
    // The field shown by a control, "" when the control is not in the form.
    std::string fieldOf(const Control& control) const;
    // The text a field's value is shown with.
    std::string fieldText(const std::string& field) const;

    // Puts the view into edit state when it is browsing, as typing into a data-bound control does (an
    // empty view gets a new record). The control the operator is changing keeps what was typed (and
    // its modified mark) when the form shows the record being edited. False when the view is closed
    // or the edit was refused.
    bool beginEdit(Control* typedInto = nullptr);

    // Enables or disables every control of the form.
    void setEnabled(bool enabled);

private:
    struct Link {
        Control* control;
        std::string field;
        int decimals;
    };
    void viewChanged();
    void showLinks(bool hasRecord);

    store::View& view_;
    std::vector<Link> links_;
    int listener_ = 0;
    int shownState_ = -1;
};

} // namespace kw::page
