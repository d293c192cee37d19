/*
 * Builds the race protocol page from top to bottom: a class selector row, a group box with the
 * protocol fields, a navigator bar, and a data grid over the model's tvWf. FormBuilder places the
 * labelled fields of the selector row and the group box on their grids. The constructor only
 * creates and names widgets. bind() then hands the page and the model to a PageBinder, so it has
 * to run after construction. The choice list is attached to selector_, which selectorRow() sets,
 * so selectorRow() must run before choiceList().
 */
#include "ui/ProtocolPageView.h"

#include "entry/TSheetWf.h"
#include "ui/DataGridView.h"
#include "ui/FormBuilder.h"
#include "ui/NavigatorBar.h"
#include "ui/PageBinder.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace kw::ui {

namespace {
// Keeps the widget's place in the layout while it is hidden, so the widgets next to it do not
// shift into the gap.
void keepRoomWhenHidden(QWidget* widget) {
    QSizePolicy policy = widget->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    widget->setSizePolicy(policy);
}
} // namespace

ProtocolPageView::ProtocolPageView(entry::TSheetWf& model, QWidget* parent)
    : EntryPageView(parent), model_(model) {
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(selectorRow());
    layout->addWidget(protocolBox());
    layout->addWidget(navigatorBar("NavWf", this));
    // Stretch factor 1 gives the grid all the spare height; the rows above stay at their own size.
    layout->addWidget(new DataGridView(model.tvWf, this), 1);
    // selector_ is only set once selectorRow() has run during the first addWidget above.
    choiceList("LBoxWfKlassen", this, selector_);
}

void ProtocolPageView::bind() {
    // Any binder made by an earlier call is replaced together with its connections.
    binder_ = std::make_unique<PageBinder>(this, model_);
}

QWidget* ProtocolPageView::selectorRow() {
    auto* row = new QWidget(this);
    auto* grid = new QGridLayout(row);
    grid->setContentsMargins(0, 0, 0, 0);
    FormBuilder form(grid);
    selector_ = form.edit("EdWfKlNr", "&Kl-Nr", 0, 0, 3);
    selector_->setToolTip(QString::fromUtf8("Klassen-Nr. 1 bis 15 oder \"M\" für mehrere Klassen; "
                                            "Doppelklick öffnet die Auswahl"));
    // The name field sits in grid column 2, next to the selector the builder has placed.
    auto* name = new QLineEdit(row);
    name->setObjectName("EdWfKlName");
    name->setMinimumWidth(260);
    grid->addWidget(name, 0, 2);
    // Column 3 stays empty and takes all the spare width, so the selector and the name stay
    // together at the left.
    grid->setColumnStretch(3, 1);
    return row;
}

QWidget* ProtocolPageView::protocolBox() {
    auto* box = new QGroupBox(QString::fromUtf8("Wettfahrt-Protokoll"), this);
    auto* grid = new QGridLayout(box);
    FormBuilder form(grid);
    form.edit("EdWfNr", "Wf&Nr", 0, 0, 3);
    form.combo("ComboWfArt", "Wf-Stat&us", 0, 1);
    form.edit("EdStartDatum", "Wf-&Datum", 0, 2, 9, "99.99.99");
    form.edit("EdWfStart", "&Start", 1, 0, 6, "99:99");
    form.edit("EdZielErster", " &Ziel 1.", 1, 1, 6, "99:99");
    form.edit("EdWfEnde", " &Ende", 1, 2, 6, "99:99");
    form.edit("EdWindStaerke", "&Wind (Bft)", 2, 0, 6);
    // The three wind fields are given the same place arguments, and so are the two course-length
    // fields below.
    form.edit("EdWindSt", "&Wind (m/s)", 2, 0, 6);
    form.edit("EdWindStKn", "&Wind (kn)", 2, 0, 6);
    form.edit("EdWindRichtung", "Wd.&Richt.", 2, 1, 6);
    form.edit("EdBahnLaenge", "Ba&hn (sm)", 2, 2, 7);
    form.edit("EdBahnL", "Ba&hn (km)", 2, 2, 7);
    form.edit("EdStromG", "Str&om (km/h)", 3, 0, 6);
    form.combo("SpinEdStromFaktor", "Strom-&Faktor", 3, 1);
    // The counts of an abandoned race keep their room while hidden: the form does not move when the
    // status changes.
    for (QWidget* count : {form.edit("EdSegGemeldet", "ge&meldet", 3, 2, 4),
                           form.edit("EdSegGestartet", "&gestartet", 3, 3, 4)}) {
        // Looks for the labels whose buddy is this count field, so that each label keeps its room
        // together with its field.
        for (QLabel* label : box->findChildren<QLabel*>())
            if (label->buddy() == count) keepRoomWhenHidden(label);
        keepRoomWhenHidden(count);
    }
    form.memo("MemoWfBemerkung", QString::fromUtf8("&Bemerkung zum Ablauf und Ergebnis der Wettfahrt ..."), 4,
              0, 7);
    // Column 7 lies to the right of the widest field and takes the spare width.
    grid->setColumnStretch(7, 1);
    return box;
}

} // namespace kw::ui
