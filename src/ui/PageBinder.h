#pragma once

#include <QPointer>
#include <QWidget>

#include <memory>
#include <vector>

namespace kw::page {
class Page;
class Control;
} // namespace kw::page

namespace kw::ui {

// Keeps the widgets of a view and the controls of a page model in step, in both directions.
//
// How to use it: build the widgets of a window (in code or from a form), give every widget the
// object name of its control in the page model ("EdOrdner", "BtnUebernehmen", ...), then create
// one binder for the window:
//
//     UserPathDialog::UserPathDialog(shell::TUserPath& model) : model_(model) {
//         ... create widgets, setObjectName("EdOrdner") etc. ...
//         binder_ = std::make_unique<PageBinder>(this, model);
//     }
//
// The binder finds each control's widget among the children of the root (QActions and QMenus
// included) by its name and
//   - shows the control's state in the widget now and after every change the model makes
//     (caption, enabled, visible, text, checked, lines, chosen line, value, focus ...);
//   - hands what the operator does to the model: typing, ticking, choosing, clicking, focus in
//     and out; the model's events (OnChange, OnClick, OnExit ...) then run.
// The page model itself is bound to the root: its caption is the window title (or the tab text
// when the root is a page of a QTabWidget), and close() in the model closes the window.
//
// Which widget fits which control:
//   Label -> QLabel               Button -> QAbstractButton      Command -> QAction
//   Menu -> QMenu                 Edit -> QLineEdit              Memo -> QPlainTextEdit
//   CheckBox -> QCheckBox         RadioGroup -> QGroupBox (radio buttons made from the lines)
//   RadioButton -> QRadioButton (a button named on its own; the model keeps the group exclusive)
//   ComboBox -> QComboBox         ListBox -> QListWidget         SpinEdit -> QSpinBox
//   PageControl -> QTabWidget     TabSheet -> a page of a QTabWidget   Grid -> QAbstractItemView
//   Panel -> any QWidget (a frame or group box shown and hidden with its contents)
// A grid widget with an invokable syncFromModel() is asked to refresh its rows before the current
// row is shown (ui/DataGridView.h).
// A grid's item model must be set before the binder is made, so the binder can follow its rows.
// A control without a widget of that name, or with a widget that does not fit, is a programming
// error: the constructor throws std::logic_error naming it, so a widget test finds it at once.
//
// The binder must not outlive the page model; it unlinks itself from the model when destroyed.
// Widgets may go first: the binder then leaves them alone.
class PageBinder {
public:
    PageBinder(QWidget* root, page::Page& page);
    ~PageBinder();
    PageBinder(const PageBinder&) = delete;
    PageBinder& operator=(const PageBinder&) = delete;

    // The widget bound to a control of that name, or nullptr.
    QObject* widgetFor(const std::string& name) const;

private:
    struct Binding;
    void bind(page::Control& control, QObject* widget);
    void bindRoot();

    QPointer<QWidget> root_;
    page::Page& page_;
    std::vector<std::unique_ptr<Binding>> bindings_;
    std::unique_ptr<QObject> focusWatcher_;
};

} // namespace kw::ui
