/*
 * Lays out form widgets in a grid where column pair c holds a right-aligned caption at grid column
 * 2c and the field at 2c+1. Two event filters are parented to the widget they watch, so each is
 * deleted with it. LabelFollower makes a caption mirror its field's own show and hide. ListPlacer
 * moves a free-floating choice list below its field every time the list is shown.
 */
#include "ui/FormBuilder.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QSpinBox>

namespace kw::ui {

namespace {

// Shows and hides a label with its field.
class LabelFollower : public QObject {
public:
    LabelFollower(QWidget* field, QLabel* label) : QObject(field), label_(label) {
        field->installEventFilter(this);
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        // ShowToParent and HideToParent come only when the field itself is shown or hidden, not
        // when its whole window is. The caption therefore follows the field's own visibility.
        if (event->type() == QEvent::ShowToParent) label_->setVisible(true);
        if (event->type() == QEvent::HideToParent) label_->setVisible(false);
        // The event passes on unconsumed, so the field still handles it.
        return QObject::eventFilter(watched, event);
    }

private:
    QLabel* label_;
};

// Keeps a choice list below its field whenever it is shown.
class ListPlacer : public QObject {
public:
    ListPlacer(QListWidget* list, QWidget* below) : QObject(list), list_(list), below_(below) {
        list->installEventFilter(this);
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show) {
            // Maps the bottom-left corner of the field into the list's parent. The list must have
            // a parent, which choiceList gives it.
            const QPoint at = below_->mapTo(list_->parentWidget(), QPoint(0, below_->height()));
            list_->move(at);
            // Raising keeps the list above its sibling widgets on the page.
            list_->raise();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QListWidget* list_;
    QWidget* below_;
};

} // namespace

QLabel* FormBuilder::captionFor(QWidget* field, const QString& caption, int row, int column) {
    auto* label = new QLabel(caption);
    label->setBuddy(field);
    layout_->addWidget(label, row, 2 * column, Qt::AlignRight);
    new LabelFollower(field, label);
    return label;
}

void FormBuilder::place(QWidget* field, const QString& caption, int row, int column, int span) {
    // An empty caption puts no label in the caption column, and the field alone takes its cell.
    if (!caption.isEmpty()) captionFor(field, caption, row, column);
    layout_->addWidget(field, row, 2 * column + 1, 1, span);
}

QLineEdit* FormBuilder::edit(const char* name, const QString& caption, int row, int column, int characters,
                             const QString& mask) {
    auto* e = new QLineEdit;
    e->setObjectName(name);
    if (!mask.isEmpty()) e->setInputMask(mask);
    // The width fits this many "M" characters plus 12 pixels: with "M" 10 pixels wide, 4
    // characters give 52. Zero leaves the width unlimited.
    if (characters > 0) e->setMaximumWidth(e->fontMetrics().horizontalAdvance('M') * characters + 12);
    place(e, caption, row, column);
    return e;
}

QComboBox* FormBuilder::combo(const char* name, const QString& caption, int row, int column) {
    auto* c = new QComboBox;
    c->setObjectName(name);
    place(c, caption, row, column);
    return c;
}

QSpinBox* FormBuilder::spin(const char* name, const QString& caption, int row, int column) {
    auto* s = new QSpinBox;
    s->setObjectName(name);
    s->setMaximumWidth(60);
    place(s, caption, row, column);
    return s;
}

QCheckBox* FormBuilder::check(const char* name, const QString& caption, int row, int column) {
    auto* c = new QCheckBox(caption);
    c->setObjectName(name);
    // The caption is the check box's own text, so the caption column of this row stays empty.
    layout_->addWidget(c, row, 2 * column + 1);
    return c;
}

QPlainTextEdit* FormBuilder::memo(const char* name, const QString& caption, int row, int column,
                                  int columnSpan) {
    auto* m = new QPlainTextEdit;
    m->setObjectName(name);
    m->setMaximumHeight(70);
    place(m, caption, row, column, columnSpan);
    return m;
}

QLabel* FormBuilder::label(const char* name, const QString& caption, int row, int column) {
    auto* l = new QLabel(caption);
    l->setObjectName(name);
    // This label has no field and does not follow any visibility.
    layout_->addWidget(l, row, 2 * column, Qt::AlignRight);
    return l;
}

void followVisibility(QWidget* field, QLabel* label) {
    new LabelFollower(field, label);
}

QListWidget* choiceList(const char* name, QWidget* page, QWidget* below) {
    auto* list = new QListWidget(page);
    list->setObjectName(name);
    list->resize(320, 220);
    // The list starts hidden and at 320 by 220, and ListPlacer moves it when it is first shown.
    list->hide();
    new ListPlacer(list, below);
    return list;
}

} // namespace kw::ui
