/*
 * Builds the Qt widgets of the final page from its model: the option box and buttons on top, a
 * group box with a two-column grid of captioned spin boxes for the final's parameters, a second
 * option box, and the entry grid filling the rest. Each widget is named after its model control,
 * and bind() hands the view and the model to a PageBinder.
 */
#include "ui/FinalPageView.h"

#include "groups/TSheetFinale.h"
#include "ui/DataGridView.h"
#include "ui/PageBinder.h"
#include "ui/WidgetNames.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <cmath>

namespace kw::ui {

namespace {

// The multiplier is kept in tenths and shown as "1,0", "1,5" or "2,0".
class TenthsSpinBox : public QSpinBox {
public:
    using QSpinBox::QSpinBox;

protected:
    QString textFromValue(int value) const override {
        // The model value is in tenths, so 15 shows as "1,5".
        return QString::number(value / 10.0, 'f', 1).replace('.', ',');
    }
    int valueFromText(const QString& text) const override {
        // Reverses textFromValue: "1,5" becomes 1.5 and then 15; lround stops a product like
        // 14.9999 from truncating to 14.
        return int(std::lround(QString(text).replace(',', '.').toDouble() * 10.0));
    }
    QValidator::State validate(QString&, int&) const override { return QValidator::Acceptable; }
};

} // namespace

FinalPageView::FinalPageView(groups::TSheetFinale& model, QWidget* parent)
    : EntryPageView(parent), model_(model) {
    setObjectName("TSheetFinale");
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    top->addWidget(named(new QCheckBox(this), model.CbFinalParam.name()));
    top->addStretch(1);
    // Auto-default is switched off so that none of the three buttons is set off by Enter.
    for (const page::Button* b : {&model.BtnFinalUebernehmen, &model.BtnFinalAbbr, &model.BtnFinalHilfe}) {
        auto* push = named(new QPushButton(this), b->name());
        push->setAutoDefault(false);
        top->addWidget(push);
    }
    layout->addLayout(top);
    auto* info = named(new QGroupBox(QString::fromStdString(model.GrBoxFinalInfo.caption()), this),
                       model.GrBoxFinalInfo.name());
    auto* grid = new QGridLayout(info);
    struct Field {
        page::SpinEdit* spin;
        const page::Label* label; // a named caption the page enables and disables
        int row, column;
    };
    // Column 1 puts its label at grid column 2 and its spin box at column 3, so SpinEdFlott2PKl
    // sits at row 2, columns 2 and 3. Only the three captions the page enables and disables get a
    // name.
    const Field fields[] = {{&model.SpinEdFinalWF, nullptr, 0, 0},
                            {&model.SpinEdFinalBoote, nullptr, 1, 0},
                            {&model.SpinEdPktMulti, nullptr, 2, 0},
                            {&model.SpinEdFinalPKl, nullptr, 3, 0},
                            {&model.SpinEdGesamtSKl, nullptr, 4, 0},
                            {&model.SpinEdFlottGrup, nullptr, 0, 1},
                            {&model.SpinEdFlott1PKl, nullptr, 1, 1},
                            {&model.SpinEdFlott2PKl, &model.LblFlott2, 2, 1},
                            {&model.SpinEdFlott3PKl, &model.LblFlott3, 3, 1},
                            {&model.SpinEdFlottenSKl, &model.LblFlottenSKl, 4, 1}};
    for (const Field& f : fields) {
        auto* label = new QLabel(QString::fromStdString(f.spin->caption()), info);
        if (f.label) named(label, f.label->name());
        // The multiplier alone counts in tenths, and its step of 5 moves "1,0" to "1,5" to "2,0".
        QSpinBox* spin = f.spin == &model.SpinEdPktMulti ? new TenthsSpinBox(info) : new QSpinBox(info);
        named(spin, f.spin->name());
        if (f.spin == &model.SpinEdPktMulti) spin->setSingleStep(5);
        label->setBuddy(spin);
        grid->addWidget(label, f.row, 2 * f.column);
        grid->addWidget(spin, f.row, 2 * f.column + 1);
    }
    // Grid column 4 lies right of both label/field pairs and takes the spare width, so the fields
    // stay packed to the left.
    grid->setColumnStretch(4, 1);
    layout->addWidget(info);
    layout->addWidget(named(new QCheckBox(this), model.ChBoxFinalFlotte.name()));
    // Stretch factor 1 gives the entry grid all the height left over.
    layout->addWidget(new DataGridView(model.tvFinale, this), 1);
}

void FinalPageView::bind() {
    binder_ = std::make_unique<PageBinder>(this, model_);
}

} // namespace kw::ui
