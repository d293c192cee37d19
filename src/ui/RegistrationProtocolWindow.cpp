/*
 * Builds the protocol window as a top-level window: a right-aligned date, a fixed-font header, a
 * list laid out at the character stops in kProtocolStops, and print, save and close buttons. The
 * model gets two callbacks: a printer that prints a text through the system print dialog, and
 * OnShowWindow, which brings the window to the front. The destructor clears both callbacks so the
 * model does not call into a destroyed window. The PageBinder is created last, after both
 * callbacks are in place.
 */
#include "ui/RegistrationProtocolWindow.h"

#include "shell/TMeldeImpProt.h"
#include "ui/TabStopDelegate.h"
#include "ui/WidgetNames.h"
#include "ui/WindowPlacement.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTextDocument>
#include <QTextOption>
#include <QVBoxLayout>

namespace kw::ui {

namespace {
// The columns of a protocol line: nationality, surname, (empty), message; in characters.
const std::vector<int> kProtocolStops{16, 26, 47, 56};
} // namespace

RegistrationProtocolWindow::RegistrationProtocolWindow(shell::TMeldeImpProt& model, QWidget* parent)
    : QWidget(parent, Qt::Window), model_(model) {
    setObjectName("TMeldeImpProt");
    const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    auto* layout = new QVBoxLayout(this);
    auto* date = named(new QLabel(this), "LblDatum");
    layout->addWidget(date, 0, Qt::AlignRight);
    auto* header = named(new QLabel(this), "LblKopf");
    header->setFont(fixed);
    layout->addWidget(header);
    auto* list = named(new QListWidget(this), "LBoxProtokoll");
    list->setFont(fixed);
    list->setItemDelegate(new TabStopDelegate(kProtocolStops, list));
    layout->addWidget(list);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (const char* name : {"BtnDrucken", "BtnSpeichern", "BtnSchliessen"})
        buttons->addWidget(named(new QPushButton(this), name));
    layout->addLayout(buttons);
    // The starting size, which a saved position passed to usePosition can override.
    resize(1040, 460);
    model_.setPrinter([this](const std::string& text) { print(text); });
    model_.OnShowWindow = [this] {
        show();
        raise();
        // Raising and activating the window brings it to the front even when it is already open
        // behind other windows.
        activateWindow();
    };
    binder_ = std::make_unique<PageBinder>(this, model_);
}

void RegistrationProtocolWindow::usePosition(const std::string& position) {
    if (!position.empty()) WindowPlacement::apply(this, position, true);
}

RegistrationProtocolWindow::~RegistrationProtocolWindow() {
    model_.OnShowWindow = nullptr;
    model_.setPrinter(nullptr);
}

void RegistrationProtocolWindow::print(const std::string& text) {
    QPrinter printer;
    // A new printer is made for each print, so a choice made in the dialog is not kept for the
    // next print.
    QPrintDialog dialog(&printer, this);
    dialog.setWindowTitle(QString::fromUtf8("Fehlerprotokoll drucken"));
    // Cancelling the dialog prints nothing.
    if (dialog.exec() != QDialog::Accepted) return;
    QTextDocument document;
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setPointSize(9);
    document.setDefaultFont(font);
    QTextOption option = document.defaultTextOption();
    // Tab stops lie every eight widths of "0"; for example, a "0" that is 6 pixels wide gives a
    // stop every 48 pixels.
    option.setTabStopDistance(QFontMetricsF(font).horizontalAdvance(QLatin1Char('0')) * 8);
    document.setDefaultTextOption(option);
    QString plain = QString::fromStdString(text);
    // Removing "\r" turns "\r\n" line ends into single breaks in the plain text.
    plain.remove(QLatin1Char('\r'));
    document.setPlainText(plain);
    document.print(&printer);
}

} // namespace kw::ui
