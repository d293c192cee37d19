#include "ui/ClassChoiceDialog.h"

#include "entry/TDlgMehrKl.h"
#include "ui/EntryKeys.h"
#include "ui/PageBinder.h"
#include "ui/WindowPlacement.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace kw::ui {

ClassChoiceDialog::ClassChoiceDialog(entry::TDlgMehrKl& model, const std::string& position, QWidget* parent)
    : QDialog(parent), model_(model) {
    setObjectName("TDlgMehrKl");
    auto* layout = new QVBoxLayout(this);
    auto* heading = new QLabel(this);
    heading->setObjectName("LblUeberschrift");
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    layout->addWidget(heading);
    auto* hint = new QLabel(this);
    hint->setObjectName("LblHinweis");
    hint->setWordWrap(true);
    layout->addWidget(hint);
    auto* boxes = new QGridLayout;
    for (int n = 1; n <= 15; ++n) {
        auto* box = new QCheckBox(this);
        box->setObjectName(QString("ChBKl%1").arg(n));
        boxes->addWidget(box, (n - 1) % 8, (n - 1) / 8);
    }
    layout->addLayout(boxes);
    auto* buttons = new QHBoxLayout;
    auto* ok = new QPushButton("OK", this);
    ok->setObjectName("BtnOK");
    ok->setToolTip(QString::fromUtf8("Diese Klassen-Auswahl übernehmen."));
    auto* cancel = new QPushButton("Abbrechen", this);
    cancel->setObjectName("BtnAbbrechen");
    cancel->setToolTip(QString::fromUtf8("Die Änderungen in der Klassen-Auswahl verwerfen."));
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    binder_ = std::make_unique<PageBinder>(this, model_);
    EntryKeys::install(this);
    if (!position.empty()) WindowPlacement::apply(this, position, false);
    model_.ShowModal = [this] { showModalAndReturnFocus(); };
}

// The dialog opens from a field (the class field of a page, typed "M"); once it closes, that
// window is active again and the field has the keyboard focus, also on a desktop that does not
// hand it back by itself. A page that moves the focus afterwards still does so.
void ClassChoiceDialog::showModalAndReturnFocus() {
    const QPointer<QWidget> opener = QApplication::focusWidget();
    exec();
    if (!opener) return;
    opener->activateWindow();
    opener->setFocus(Qt::OtherFocusReason);
}

ClassChoiceDialog::~ClassChoiceDialog() {
    model_.ShowModal = nullptr;
}

} // namespace kw::ui
