/*
 * Connects each control of a page model to the widget under a root that carries the control's
 * name, and keeps the two in step. The constructor finds every control's widget, and bindAny picks
 * the first bind function whose control type and widget type both fit. That function wires the
 * widget's operator signals to the model's view* calls and returns a show closure that copies the
 * model's state into the widget. The closure, wrapped with a liveness check and a signal blocker,
 * becomes the control's view update and runs once at once. A FocusWatcher reports focus changes,
 * and bindRoot ties the page itself to the window title or tab text.
 */
#include "ui/PageBinder.h"

#include "page/Button.h"
#include "page/CheckBox.h"
#include "page/ComboBox.h"
#include "page/Command.h"
#include "page/Grid.h"
#include "page/Label.h"
#include "page/ListBox.h"
#include "page/Memo.h"
#include "page/Menu.h"
#include "page/Page.h"
#include "page/PageControl.h"
#include "page/Panel.h"
#include "page/RadioButton.h"
#include "page/RadioGroup.h"
#include "page/SpinEdit.h"
#include "page/TabSheet.h"
#include "ui/QtText.h"

#include <QAbstractItemView>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QEvent>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include <functional>
#include <map>
#include <stdexcept>

namespace kw::ui {

namespace {

using Show = std::function<void()>;

// The designed text of a widget becomes the model's caption when the model has none yet.
void adoptCaption(page::Control& c, const QString& designed) {
    if (c.caption().empty() && !designed.isEmpty()) c.setCaption(s(designed));
}

// isHidden is the widget's own hidden flag, so a widget inside a hidden parent is not out of step;
// setVisible runs only when that flag disagrees with the model. Focus is set only when
// takeFocusRequest returns true.
void showCommon(page::Control& c, QWidget* w) {
    w->setEnabled(c.enabled());
    if (w->isHidden() == c.visible()) w->setVisible(c.visible());
    if (c.takeFocusRequest()) w->setFocus(Qt::OtherFocusReason);
}

// The QTabWidget a page widget sits in (page -> QStackedWidget -> QTabWidget), or nullptr.
QTabWidget* tabWidgetOf(QWidget* page) {
    // Gives nullptr when the page has no parent, or when the grandparent is not a QTabWidget.
    QWidget* stack = page->parentWidget();
    return stack ? qobject_cast<QTabWidget*>(stack->parentWidget()) : nullptr;
}

Show bindLabel(page::Label& c, QLabel* w, QObject*) {
    adoptCaption(c, w->text());
    // The closure holds the control by reference, so the control must outlive the binding, as the
    // header requires.
    return [&c, w] {
        w->setText(q(c.caption()));
        showCommon(c, w);
    };
}

Show bindButton(page::Button& c, QAbstractButton* w, QObject* ctx) {
    adoptCaption(c, w->text());
    // ctx is the binder's focus watcher, so the connection goes away with the binder and no click
    // reaches a model that is no longer bound.
    QObject::connect(w, &QAbstractButton::clicked, ctx, [&c] { c.click(); });
    return [&c, w] {
        w->setText(q(c.caption()));
        showCommon(c, w);
    };
}

Show bindCheckBox(page::CheckBox& c, QCheckBox* w, QObject* ctx) {
    adoptCaption(c, w->text());
    // clicked is emitted only for the operator's clicks, never for setChecked, so the model's own
    // changes do not come back as a toggle.
    QObject::connect(w, &QCheckBox::clicked, ctx, [&c](bool checked) { c.viewToggled(checked); });
    return [&c, w] {
        w->setText(q(c.caption()));
        w->setChecked(c.checked());
        showCommon(c, w);
    };
}

// Qt keeps one of a group's exclusive buttons checked; the model decides, so the button is set
// with the exclusivity lifted.
Show bindRadioButton(page::RadioButton& c, QRadioButton* w, QObject* ctx) {
    adoptCaption(c, w->text());
    QObject::connect(w, &QRadioButton::clicked, ctx, [&c] { c.viewChosen(); });
    return [&c, w] {
        w->setText(q(c.caption()));
        w->setAutoExclusive(false);
        w->setChecked(c.checked());
        w->setAutoExclusive(true);
        showCommon(c, w);
    };
}

Show bindEdit(page::Edit& c, QLineEdit* w, QObject* ctx) {
    // textEdited comes only from typing, not from setText.
    QObject::connect(w, &QLineEdit::textEdited, ctx,
                     [&c](const QString& text) { c.viewTextEdited(s(text)); });
    return [&c, w] {
        // Comparing first keeps the cursor and the undo history when the model's text has not
        // changed.
        if (w->text() != q(c.text())) w->setText(q(c.text()));
        // A maxLength of zero or less means no limit in the model; 32767 is QLineEdit's own
        // default maximum.
        w->setMaxLength(c.maxLength() > 0 ? c.maxLength() : 32767);
        w->setReadOnly(c.readOnly());
        showCommon(c, w);
    };
}

Show bindMemo(page::Memo& c, QPlainTextEdit* w, QObject* ctx) {
    // textChanged also fires on setPlainText, but show runs under a QSignalBlocker on this widget,
    // so only the operator's changes reach the model.
    QObject::connect(w, &QPlainTextEdit::textChanged, ctx,
                     [&c, w] { c.viewTextEdited(s(w->toPlainText())); });
    return [&c, w] {
        // Comparing first keeps the cursor where it is when the text has not changed.
        if (w->toPlainText() != q(c.text())) w->setPlainText(q(c.text()));
        w->setReadOnly(c.readOnly());
        showCommon(c, w);
    };
}

void showRadioButtons(page::RadioGroup& c, QGroupBox* w, QObject* ctx) {
    // Only direct children are counted, so radio buttons nested deeper in the box are left out.
    auto buttons = w->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly);
    // The buttons are rebuilt only when their count differs from the count of lines: with 3 lines
    // and 3 buttons they are only relabelled, and with 4 lines the 3 are deleted and 4 made.
    if (buttons.size() != qsizetype(c.items().size())) {
        qDeleteAll(buttons);
        buttons.clear();
        // The layout is created the first time buttons are made.
        if (!w->layout()) new QVBoxLayout(w);
        for (std::size_t i = 0; i < c.items().size(); ++i) {
            auto* button = new QRadioButton(w);
            w->layout()->addWidget(button);
            // i is captured by value, so each button reports its own line index.
            QObject::connect(button, &QRadioButton::clicked, ctx, [&c, i] { c.viewSelected(int(i)); });
            buttons.push_back(button);
        }
    }
    for (qsizetype i = 0; i < buttons.size(); ++i) {
        // The update's blocker covers only the group box, not its child buttons, so each button is
        // blocked here on its own.
        QSignalBlocker block(buttons[i]);
        buttons[i]->setText(q(c.items()[std::size_t(i)]));
        buttons[i]->setAutoExclusive(false);
        // An itemIndex matching no button, such as -1, leaves every button unchecked, which the
        // lifted exclusivity allows.
        buttons[i]->setChecked(i == c.itemIndex());
        buttons[i]->setAutoExclusive(true);
    }
}

Show bindRadioGroup(page::RadioGroup& c, QGroupBox* w, QObject* ctx) {
    adoptCaption(c, w->title());
    // ctx is kept so that buttons made at a later update connect with the same context.
    return [&c, w, ctx] {
        w->setTitle(q(c.caption()));
        showRadioButtons(c, w, ctx);
        showCommon(c, w);
    };
}

QStringList lines(const std::vector<std::string>& items) {
    QStringList list;
    for (const auto& item : items)
        list << q(item);
    return list;
}

Show bindComboBox(page::ComboBox& c, QComboBox* w, QObject* ctx) {
    // activated is emitted only for the operator's choice, not for setCurrentIndex.
    QObject::connect(w, &QComboBox::activated, ctx, [&c](int index) { c.viewSelected(index); });
    QObject::connect(w, &QComboBox::editTextChanged, ctx, [&c, w](const QString& text) {
        // editTextChanged can also come when the list changes, so only an editable combo reports
        // its text.
        if (w->isEditable()) c.viewTextEdited(s(text));
    });
    return [&c, w] {
        w->setEditable(c.editable());
        QStringList shown;
        for (int i = 0; i < w->count(); ++i)
            shown << w->itemText(i);
        // The list is rebuilt only when its lines differ from the model's.
        if (shown != lines(c.items())) {
            w->clear();
            w->addItems(lines(c.items()));
        }
        w->setCurrentIndex(c.itemIndex());
        // The edit text is set after the index, so the model's text wins over the text of the
        // chosen line.
        if (c.editable()) w->setEditText(q(c.text()));
        showCommon(c, w);
    };
}

Show bindListBox(page::ListBox& c, QListWidget* w, QObject* ctx) {
    // clear() and setCurrentRow also emit currentRowChanged, but these run under the update's
    // signal blocker.
    QObject::connect(w, &QListWidget::currentRowChanged, ctx, [&c](int row) { c.viewSelected(row); });
    QObject::connect(w, &QListWidget::itemDoubleClicked, ctx,
                     [&c, w](QListWidgetItem* item) { c.viewDoubleClicked(w->row(item)); });
    return [&c, w] {
        QStringList shown;
        for (int i = 0; i < w->count(); ++i)
            shown << w->item(i)->text();
        if (shown != lines(c.items())) {
            w->clear();
            w->addItems(lines(c.items()));
        }
        w->setCurrentRow(c.itemIndex());
        showCommon(c, w);
    };
}

Show bindSpinEdit(page::SpinEdit& c, QSpinBox* w, QObject* ctx) {
    QObject::connect(w, &QSpinBox::valueChanged, ctx, [&c](int value) { c.viewValueChanged(value); });
    return [&c, w] {
        // The range goes first so the value is not clamped against the old range: with old range
        // 0..10 and new range 0..99, setting 50 first would give 10.
        w->setRange(c.minValue(), c.maxValue());
        w->setValue(c.value());
        showCommon(c, w);
    };
}

Show bindPageControl(page::PageControl& c, QTabWidget* w, QObject* ctx) {
    QObject::connect(w, &QTabWidget::currentChanged, ctx, [&c](int index) { c.viewPageChanged(index); });
    return [&c, w] {
        w->setCurrentIndex(c.activePage());
        showCommon(c, w);
    };
}

// Outside a QTabWidget this returns an empty Show, so tryBind reports no fit and bind throws.
Show bindTabSheet(page::TabSheet& c, QWidget* w, QObject*) {
    QTabWidget* tabs = tabWidgetOf(w);
    if (!tabs) return nullptr;
    adoptCaption(c, tabs->tabText(tabs->indexOf(w)));
    // The QPointer lets the closure notice that the tab widget is gone. The index is looked up on
    // each update.
    return [&c, w, tabs = QPointer<QTabWidget>(tabs)] {
        if (!tabs) return;
        const int index = tabs->indexOf(w);
        tabs->setTabText(index, q(c.caption()));
        tabs->setTabVisible(index, c.visible());
        tabs->setTabEnabled(index, c.enabled());
    };
}

Show bindGrid(page::Grid& c, QAbstractItemView* w, QObject* ctx) {
    QObject::connect(w, &QAbstractItemView::doubleClicked, ctx,
                     [&c](const QModelIndex& index) { c.viewDoubleClicked(index.row()); });
    // Without a selection model no row change is reported, so the item model must be set before
    // the binder is made.
    if (w->selectionModel())
        QObject::connect(
            w->selectionModel(), &QItemSelectionModel::currentRowChanged, ctx,
            [&c](const QModelIndex& current) { c.viewRowChanged(current.isValid() ? current.row() : -1); });
    return [&c, w] {
        // A grid widget that shows a data grid's rows and columns refreshes them first.
        if (w->metaObject()->indexOfMethod("syncFromModel()") >= 0)
            QMetaObject::invokeMethod(w, "syncFromModel", Qt::DirectConnection);
        // The selection model is a separate object that the update's blocker does not cover, hence
        // its own blocker; the index moves only when the row differs.
        if (w->model() && w->selectionModel() && w->currentIndex().row() != c.currentRow()) {
            QSignalBlocker block(w->selectionModel());
            // A currentRow of -1 gives an invalid index, which clears the current cell.
            w->setCurrentIndex(w->model()->index(c.currentRow(), 0));
        }
        showCommon(c, w);
    };
}

Show bindPanel(page::Panel& c, QWidget* w, QObject*) {
    // Child widgets have their own bindings, so the panel shows only enabled, visible and focus.
    return [&c, w] { showCommon(c, w); };
}

Show bindCommand(page::Command& c, QAction* a, QObject* ctx) {
    adoptCaption(c, a->text());
    QObject::connect(a, &QAction::triggered, ctx, [&c] { c.execute(); });
    return [&c, a] {
        a->setText(q(c.caption()));
        // PortableText reads the model's shortcut text in a platform-independent form; an empty
        // text clears the shortcut.
        a->setShortcut(QKeySequence(q(c.shortcut()), QKeySequence::PortableText));
        const QString hint = q(c.hint());
        a->setStatusTip(hint);
        // The status tip gets the whole hint and the tooltip only the part before the first '|':
        // for "Save|Saves the file", the tooltip is "Save".
        a->setToolTip(hint.section('|', 0, 0));
        a->setEnabled(c.enabled());
        a->setVisible(c.visible());
    };
}

Show bindMenu(page::Menu& c, QMenu* m, QObject*) {
    adoptCaption(c, m->title());
    return [&c, m] {
        m->setTitle(q(c.caption()));
        // A menu is shown and enabled in its parent through its menuAction.
        m->menuAction()->setEnabled(c.enabled());
        m->menuAction()->setVisible(c.visible());
    };
}

// This succeeds only when both casts work and the bind function gives a non-empty Show.
template <class C, class W, class F>
bool tryBind(page::Control& control, QObject* object, QObject* ctx, F bindFunction, Show& show) {
    auto* c = dynamic_cast<C*>(&control);
    auto* w = qobject_cast<W*>(object);
    if (!c || !w) return false;
    show = bindFunction(*c, w, ctx);
    return static_cast<bool>(show);
}

// When no pair fits, an empty Show is returned, which bind turns into an exception.
Show bindAny(page::Control& c, QObject* o, QObject* ctx) {
    Show show;
    // More special kinds first: a Memo is an Edit, a CheckBox widget is a button.
    tryBind<page::Memo, QPlainTextEdit>(c, o, ctx, bindMemo, show) ||
        tryBind<page::Edit, QLineEdit>(c, o, ctx, bindEdit, show) ||
        tryBind<page::CheckBox, QCheckBox>(c, o, ctx, bindCheckBox, show) ||
        tryBind<page::RadioButton, QRadioButton>(c, o, ctx, bindRadioButton, show) ||
        tryBind<page::Button, QAbstractButton>(c, o, ctx, bindButton, show) ||
        tryBind<page::Label, QLabel>(c, o, ctx, bindLabel, show) ||
        tryBind<page::RadioGroup, QGroupBox>(c, o, ctx, bindRadioGroup, show) ||
        tryBind<page::ComboBox, QComboBox>(c, o, ctx, bindComboBox, show) ||
        tryBind<page::ListBox, QListWidget>(c, o, ctx, bindListBox, show) ||
        tryBind<page::SpinEdit, QSpinBox>(c, o, ctx, bindSpinEdit, show) ||
        tryBind<page::PageControl, QTabWidget>(c, o, ctx, bindPageControl, show) ||
        tryBind<page::Grid, QAbstractItemView>(c, o, ctx, bindGrid, show) ||
        tryBind<page::Command, QAction>(c, o, ctx, bindCommand, show) ||
        tryBind<page::Menu, QMenu>(c, o, ctx, bindMenu, show) ||
        tryBind<page::Panel, QWidget>(c, o, ctx, bindPanel, show) ||
        tryBind<page::TabSheet, QWidget>(c, o, ctx, bindTabSheet, show);
    return show;
}

// Tells the model when a bound widget gets or loses the keyboard focus. Losing it to another
// window (a message box, a menu) is no exit from the field.
class FocusWatcher : public QObject {
public:
    // Watching the same widget again replaces its control.
    void watch(QObject* widget, page::Control* control) {
        controls_[widget] = control;
        widget->installEventFilter(this);
    }
    // Always returns false, so the widget still gets its focus events.
    bool eventFilter(QObject* watched, QEvent* event) override {
        const auto type = event->type();
        if (type != QEvent::FocusIn && type != QEvent::FocusOut) return false;
        const auto it = controls_.find(watched);
        if (it == controls_.end()) return false;
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        if (type == QEvent::FocusIn)
            it->second->viewFocusChanged(true);
        else if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            it->second->viewFocusChanged(false);
        return false;
    }

private:
    std::map<QObject*, page::Control*> controls_;
};

} // namespace

// One entry per bound control; the QPointer turns null when the widget is destroyed, and the
// update then does nothing.
struct PageBinder::Binding {
    page::Control* control;
    QPointer<QObject> widget;
    Show show;
};

// findChild searches all descendants and takes the first with that name. A control may also name
// the root itself.
PageBinder::PageBinder(QWidget* root, page::Page& page)
    : root_(root), page_(page), focusWatcher_(std::make_unique<FocusWatcher>()) {
    for (page::Control* control : page.controls()) {
        QObject* widget = root->findChild<QObject*>(q(control->name()));
        if (!widget && root->objectName() == q(control->name())) widget = root;
        if (!widget)
            throw std::logic_error("PageBinder: " + page.name() + " has no widget named " + control->name());
        bind(*control, widget);
    }
    bindRoot();
}

// The controls and the page keep their update closures, which point into this binder, so they are
// cleared before it goes.
PageBinder::~PageBinder() {
    for (const auto& b : bindings_)
        b->control->setViewUpdate(nullptr);
    page_.setViewUpdate(nullptr);
}

void PageBinder::bind(page::Control& control, QObject* widget) {
    Show show = bindAny(control, widget, focusWatcher_.get());
    if (!show)
        throw std::logic_error("PageBinder: the widget " + s(widget->objectName()) + " of class " +
                               widget->metaObject()->className() + " does not fit the control " +
                               control.name());
    auto binding = std::make_unique<Binding>(Binding{&control, widget, std::move(show)});
    // The Binding lives on the heap, so this pointer stays valid when the vector grows and moves
    // its unique_ptrs.
    Binding* b = binding.get();
    bindings_.push_back(std::move(binding));
    const auto update = [b] {
        if (!b->widget) return;
        // Blocking the widget's signals keeps what the model sets from coming back to it as
        // operator input.
        QSignalBlocker block(b->widget);
        b->show();
    };
    control.setViewUpdate(update);
    update();
    // QActions are not widgets and get no focus watch.
    if (qobject_cast<QWidget*>(widget))
        static_cast<FocusWatcher*>(focusWatcher_.get())->watch(widget, &control);
}

void PageBinder::bindRoot() {
    QWidget* root = root_;
    // The page's caption is taken from the tab text or the window title only when the model has
    // none.
    if (QTabWidget* tabs = tabWidgetOf(root)) {
        adoptCaption(page_, tabs->tabText(tabs->indexOf(root)));
    } else {
        adoptCaption(page_, root->windowTitle());
    }
    if (auto* dialog = qobject_cast<QDialog*>(root))
        QObject::connect(dialog, &QDialog::finished, focusWatcher_.get(), [this] { page_.close(); });
    const auto update = [this] {
        QWidget* w = root_;
        if (!w) return;
        w->setEnabled(page_.enabled());
        if (QTabWidget* tabs = tabWidgetOf(w)) {
            tabs->setTabText(tabs->indexOf(w), q(page_.caption()));
            tabs->setTabVisible(tabs->indexOf(w), page_.visible());
            // A page inside a tab is hidden through its tab; the window title and closing are
            // skipped.
            return;
        }
        w->setWindowTitle(q(page_.caption()));
        // Closing only a visible window keeps repeated updates from closing it again.
        if (!page_.visible() && w->isVisible()) w->close();
    };
    page_.setViewUpdate(update);
    update();
}

// Linear search that returns the first match; it also gives nullptr once the bound widget is
// destroyed.
QObject* PageBinder::widgetFor(const std::string& name) const {
    for (const auto& b : bindings_)
        if (b->control->name() == name) return b->widget;
    return nullptr;
}

} // namespace kw::ui
