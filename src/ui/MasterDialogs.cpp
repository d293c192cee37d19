/*
 * Builds one Qt dialog for each master-data page model and wires it so that the model can open it
 * modally. dialog() is the common path: it makes a ModelDialog, lets the caller's lambda lay out
 * widgets named after the model's controls, restores a stored placement, binds the model through a
 * PageBinder and writes a call to exec() into the model's ShowModal hook. The object owns the
 * dialogs and binders and remembers each hook it wrote, so the destructor can clear those hooks
 * before the dialogs go away. Placements come from the map given to the constructor and are
 * written back by window name in storePositions().
 */
#include "ui/MasterDialogs.h"

#include "masterdata/MasterData.h"
#include "ui/PageBinder.h"
#include "ui/QtText.h"
#include "ui/WindowPlacement.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace kw::ui {

namespace {

// No caption is set here; the button carries only the model's name. autoDefault is off, so a
// focused button does not become the dialog's default for Enter.
QPushButton* button(QWidget* parent, const page::Button& model) {
    auto* b = new QPushButton(parent);
    b->setObjectName(q(model.name()));
    b->setAutoDefault(false);
    return b;
}

// The label is the edit's buddy, so its &-mnemonic moves focus to the edit; the label goes in
// column 0 and the edit in column 1 of the given row.
QLineEdit* field(QWidget* parent, QGridLayout* grid, int row, const page::Edit& model, const char* caption) {
    auto* label = new QLabel(QString::fromUtf8(caption), parent);
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(q(model.name()));
    label->setBuddy(edit);
    grid->addWidget(label, row, 0);
    grid->addWidget(edit, row, 1);
    return edit;
}

QListWidget* list(QWidget* parent, const page::ListBox& model) {
    auto* l = new QListWidget(parent);
    l->setObjectName(q(model.name()));
    l->setMinimumSize(640, 360);
    QFont mono("Liberation Mono");
    l->setFont(mono);
    return l;
}

// A leading stretch right-aligns the buttons, which keep the order given.
QHBoxLayout* buttonRow(QWidget* parent, std::initializer_list<const page::Button*> models) {
    auto* row = new QHBoxLayout;
    row->addStretch();
    for (const page::Button* m : models)
        row->addWidget(button(parent, *m));
    return row;
}

// The "Schließen" of a search list also runs when the window is closed otherwise.
class ModelDialog : public QDialog {
public:
    // reject() runs on Esc and on the window's close button as well as on an explicit reject, so
    // the hook runs in each of these cases before the dialog closes.
    ModelDialog(QWidget* parent, std::function<void()> onReject)
        : QDialog(parent), onReject_(std::move(onReject)) {}
    void reject() override {
        // An empty hook is skipped; only the two search lists get one.
        if (onReject_) onReject_();
        QDialog::reject();
    }

private:
    std::function<void()> onReject_;
};

} // namespace

MasterDialogs::MasterDialogs(masterdata::MasterData& m, QWidget* parent,
                             const std::map<std::string, std::string>& positions)
    : master_(m), parent_(parent), stored_(positions) {
    // Each build lambda captures its model by reference; the models live in m, which must outlive
    // this object and its dialogs.
    auto& clubSearch = m.clubSearch;
    dialog(
        clubSearch, masterdata::TDlgClSuche::kWindowName,
        [&clubSearch](QDialog* d) {
            auto* layout = new QVBoxLayout(d);
            layout->addWidget(new QLabel(QString::fromUtf8("Club-Abk.\tDSV-Nr.\tClub-Name\tBemerkung  "
                                                           "(Doppelklick oder Eingabe übernimmt den Club)"),
                                         d));
            layout->addWidget(list(d, clubSearch.LBoxClubs));
            layout->addLayout(buttonRow(d, {&clubSearch.BtnNeuerClub, &clubSearch.BtnSchliessen}));
        },
        clubSearch.ShowModal);
    auto& newClub = m.dialogClub;
    dialog(
        newClub, masterdata::TDialogClub::kWindowName,
        [&newClub](QDialog* d) {
            auto* layout = new QVBoxLayout(d);
            auto* grid = new QGridLayout;
            field(d, grid, 0, newClub.EdClub, "&Club-Abkürz.");
            field(d, grid, 1, newClub.EdDSVNr, "&DSV-Nr.");
            field(d, grid, 2, newClub.EdClubName, "Club-&Name")->setMinimumWidth(420);
            field(d, grid, 3, newClub.EdBemerkung, "&Bemerkung");
            layout->addLayout(grid);
            layout->addLayout(buttonRow(d, {&newClub.BtnSpeichern, &newClub.BtnAbbrechen}));
        },
        newClub.ShowModal);
    auto& boatSearch = m.boatSearch;
    dialog(
        boatSearch, masterdata::TDlgBoSuche::kWindowName,
        [&boatSearch](QDialog* d) {
            auto* layout = new QVBoxLayout(d);
            layout->addWidget(new QLabel(QString::fromUtf8("Bootstyp\tYardstick\tA/B\tDefinition\tKategorie\t"
                                                           "Bemerkung  (Doppelklick oder Eingabe übernimmt)"),
                                         d));
            layout->addWidget(list(d, boatSearch.LBoxBoote));
            // The check boxes are created without text and carry only the model's names.
            for (page::CheckBox* c : {&boatSearch.ChBNurAktive, &boatSearch.ChBAutoAktiv}) {
                auto* box = new QCheckBox(d);
                box->setObjectName(q(c->name()));
                layout->addWidget(box);
            }
            layout->addLayout(buttonRow(d, {&boatSearch.BtnNeuerBoot, &boatSearch.BtnSchliessen}));
        },
        boatSearch.ShowModal);
    auto& newBoat = m.dialogBoot;
    dialog(
        newBoat, masterdata::TDialogBoot::kWindowName,
        [&newBoat](QDialog* d) {
            auto* layout = new QVBoxLayout(d);
            auto* grid = new QGridLayout;
            field(d, grid, 0, newBoat.EdBoot, "Boots-&Typ");
            field(d, grid, 1, newBoat.EdYstick, "&Yardst.");
            field(d, grid, 2, newBoat.EdAB, "&A/B");
            field(d, grid, 3, newBoat.EdDef, "&Definition");
            field(d, grid, 4, newBoat.EdKategorie, "Boots-&Kategorie");
            field(d, grid, 5, newBoat.EdBemerkung, "&Bemerkung")->setMinimumWidth(360);
            layout->addLayout(grid);
            layout->addLayout(buttonRow(d, {&newBoat.BtnSpeichern, &newBoat.BtnAbbrechen}));
        },
        newBoat.ShowModal);
    auto& address = m.address;
    dialog(
        address, masterdata::TDialogStmAdr::kWindowName,
        [&address](QDialog* d) {
            auto* layout = new QVBoxLayout(d);
            auto* grid = new QGridLayout;
            // Captions pair with address.fields by index, so fields.size() must stay at most
            // seven.
            const char* captions[7] = {"&Name",    "&Vorname", "&Straße",   "&PLZ/Ort",
                                       "&Telefon", "&eMail",   "S&onstiges"};
            for (std::size_t i = 0; i < address.fields.size(); ++i)
                field(d, grid, int(i), address.fields[i], captions[i])->setMinimumWidth(300);
            layout->addLayout(grid);
            layout->addLayout(buttonRow(d, {&address.BtnOK, &address.BtnAbbrechen}));
        },
        address.ShowModal);
    // One layout serves both column choices; the window name is picked by which of the two models
    // is current.
    for (masterdata::TDlgStaCol* columns : {&m.stammColumns, &m.entryColumns}) {
        dialog(
            *columns, columns == &m.stammColumns ? "DlgStaCol" : "DlgStaSeCol",
            [columns](QDialog* d) {
                auto* layout = new QVBoxLayout(d);
                auto* heading = new QLabel(d);
                heading->setObjectName(q(columns->LblUeberschrift.name()));
                layout->addWidget(heading);
                auto* grid = new QGridLayout;
                for (std::size_t i = 0; i < columns->boxes.size(); ++i) {
                    auto* box = new QCheckBox(d);
                    box->setObjectName(q(columns->boxes[i]->name()));
                    // The boxes fill columns of 17 from top to bottom: box i goes to row i % 17
                    // and column i / 17, so box 20 lands in row 3 of the second column.
                    grid->addWidget(box, int(i) % 17, int(i) / 17);
                }
                layout->addLayout(grid);
                layout->addLayout(buttonRow(d, {&columns->BtnOK}));
            },
            columns->ShowModal);
    }
}

// The club and boat search lists are the only models that get a reject hook, found by comparing
// the model's address.
QDialog* MasterDialogs::dialog(page::Page& model, const char* windowName,
                               const std::function<void(QDialog*)>& build, std::function<void()>& showModal) {
    std::function<void()> onReject;
    if (&model == &master_.clubSearch)
        onReject = [this] {
            // The visible() check skips the click when the model is already hidden, so closing
            // through its own Schließen does not run twice.
            if (master_.clubSearch.visible()) master_.clubSearch.BtnSchliessenClick();
        };
    if (&model == &master_.boatSearch)
        onReject = [this] {
            if (master_.boatSearch.visible()) master_.boatSearch.BtnSchliessenClick();
        };
    // Held in dialogs_ as well, whose unique_ptr deletes it with this object.
    auto* d = new ModelDialog(parent_, onReject);
    d->setObjectName(q(model.name()));
    build(d);
    const auto stored = stored_.find(windowName);
    // A stored placement is applied only when one exists under this window name and is not empty.
    if (stored != stored_.end() && !stored->second.empty()) WindowPlacement::apply(d, stored->second, true);
    named_.emplace_back(windowName, d);
    dialogs_.emplace_back(d);
    // Made after build(), so the named widgets already exist when the binder is created.
    binders_.push_back(std::make_unique<PageBinder>(d, model));
    // The model's ShowModal now opens this dialog with exec(), blocking until it closes.
    showModal = [d] { d->exec(); };
    // The hook's address is kept so the destructor can reset it; the model must still exist at
    // that point.
    links_.push_back(&showModal);
    return d;
}

// Searches the dialogs in creation order and returns the first list with that object name, or
// nullptr.
QListWidget* MasterDialogs::findList(const char* name) const {
    for (const auto& d : dialogs_)
        if (auto* list = d->findChild<QListWidget*>(name)) return list;
    return nullptr;
}

void MasterDialogs::storePositions(std::map<std::string, std::string>& positions) const {
    // Adds or overwrites one entry for each dialog; other keys already in positions are left
    // alone.
    for (const auto& [name, dialog] : named_)
        positions[name] = WindowPlacement::positionOf(dialog);
}

MasterDialogs::~MasterDialogs() {
    // The hooks are reset first, so the models can no longer call exec() on dialogs about to be
    // deleted; the binders go next, before dialogs_ is destroyed with the object.
    for (std::function<void()>* link : links_)
        *link = nullptr;
    binders_.clear();
}

} // namespace kw::ui
