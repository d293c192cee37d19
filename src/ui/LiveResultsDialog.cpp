/*
 * Runs the dialog that starts and stops a local HTTP server for the open regatta's result pages
 * and shows sailors how to reach them. The members are built in a chain: source_ wraps the data
 * module, site_ is built on source_, and server_ on site_, so their declaration order in the
 * header must stay as it is. start() opens server_ on the chosen address and port, then derives
 * the shown address and the QR image from the port the server reports; stop() clears both again.
 * Both end in showState(), which maps isServing() and qr_ onto the widgets. LiveResultsSetup
 * creates the dialog once and hooks it to a main-menu operation.
 */
#include "ui/LiveResultsDialog.h"

#include "shell/Program.h"
#include "shell/Settings.h"
#include "shell/TMainForm.h"
#include "ui/QrCode.h"
#include "util/IniFile.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QNetworkInterface>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace kw::ui {

namespace {

// Also the module size of qr_, the image built in start() for the dialog; printing builds its own
// image at one pixel per module and scales that instead.
constexpr int kModule = 5; // pixels per module of the code in the dialog

} // namespace

LiveResultsDialog::LiveResultsDialog(store::DataModule& dm,
                                     std::function<void(lists::FrameData&)> frameSettings, QWidget* parent)
    : QDialog(parent), source_(dm), site_(source_), server_(site_) {
    // Set before any start(), so the site has its frame-settings hook from the first request on.
    site_.frameSettings = std::move(frameSettings);
    setObjectName("ErgebnisseImNetz");
    setWindowTitle(QString::fromUtf8("Ergebnisse im Netz zeigen"));

    auto* intro = new QLabel(QString::fromUtf8(
        "Die Segler öffnen die Ergebnisse im Browser ihres Handys, im Netz des Clubs, ohne Internet. "
        "Jede Wertung, jeder neue Ergebnis-Stand und jedes gespeicherte Protokoll erscheint dort "
        "beim nächsten Auffrischen (die Seiten fragen alle 30 Sekunden nach)."));
    intro->setWordWrap(true);
    port_ = new QSpinBox;
    port_->setObjectName("SpinNetzPort");
    // Ports below 1024 are outside the range, so only 1024..65535 can reach server_.start().
    port_->setRange(1024, 65535);
    port_->setValue(kDefaultPort);
    onlyHere_ = new QRadioButton(QString::fromUtf8("Nur dieser Computer"));
    onlyHere_->setObjectName("RBtnNurHier");
    network_ = new QRadioButton(QString::fromUtf8("Das ganze Netz"));
    network_->setObjectName("RBtnGanzesNetz");
    // The whole network is the default; start() reads the choice only at the moment the server is
    // started.
    network_->setChecked(true);
    startStop_ = new QPushButton;
    startStop_->setObjectName("BtnNetzStart");
    print_ = new QPushButton(QString::fromUtf8("QR-Code &drucken ..."));
    print_->setObjectName("BtnNetzQrDrucken");
    auto* close = new QPushButton(QString::fromUtf8("Schließen"));
    close->setObjectName("BtnNetzSchliessen");
    addressLabel_ = new QLabel;
    addressLabel_->setObjectName("LblNetzAdresse");
    // Selectable so the address can be copied from the label; it stays read-only.
    addressLabel_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    QFont big = addressLabel_->font();
    big.setPointSize(big.pointSize() + 4);
    big.setBold(true);
    addressLabel_->setFont(big);
    qrLabel_ = new QLabel;
    qrLabel_->setObjectName("LblNetzQrCode");
    qrLabel_->setAlignment(Qt::AlignCenter);
    problem_ = new QLabel;
    problem_->setObjectName("LblNetzHinweis");
    problem_->setWordWrap(true);

    auto* form = new QGridLayout;
    form->addWidget(new QLabel("Port:"), 0, 0);
    form->addWidget(port_, 0, 1);
    form->addWidget(onlyHere_, 1, 0, 1, 2);
    form->addWidget(network_, 2, 0, 1, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(startStop_);
    buttons->addWidget(print_);
    buttons->addStretch();
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(intro);
    layout->addLayout(form);
    layout->addWidget(addressLabel_);
    layout->addWidget(qrLabel_);
    layout->addWidget(problem_);
    layout->addLayout(buttons);

    // The one button toggles, and the action is picked from isServing() at click time rather than
    // from its caption.
    connect(startStop_, &QPushButton::clicked, this, [this] {
        if (isServing())
            stop();
        else
            start();
    });
    connect(print_, &QPushButton::clicked, this, [this] { printQrCode(); });
    // Closing only hides the dialog; the server keeps serving until Beenden is pressed or the
    // dialog is destroyed.
    connect(close, &QPushButton::clicked, this, &QDialog::hide);
    // Puts the widgets into the stopped state before the dialog is first shown.
    showState();
}

LiveResultsDialog::~LiveResultsDialog() {
    // A dialog that was only hidden still ends serving here, when its owner destroys it.
    server_.stop();
}

QString LiveResultsDialog::addressFor(bool wholeNetwork, quint16 port) const {
    QString host = "127.0.0.1";
    if (wholeNetwork) {
        for (const QNetworkInterface& face : QNetworkInterface::allInterfaces()) {
            const auto flags = face.flags();
            if (!(flags & QNetworkInterface::IsUp) || !(flags & QNetworkInterface::IsRunning) ||
                (flags & QNetworkInterface::IsLoopBack))
                continue;
            for (const QNetworkAddressEntry& entry : face.addressEntries())
                if (entry.ip().protocol() == QAbstractSocket::IPv4Protocol && host == "127.0.0.1")
                    host = entry.ip().toString();
        }
    }
    return "http://" + host + ":" + QString::number(port) + "/";
}

bool LiveResultsDialog::start() {
    // Read once here; while serving, showState() disables the radio buttons, so the choice cannot
    // drift from the bound address.
    const bool wholeNetwork = network_->isChecked();
    QString why;
    const QHostAddress address =
        wholeNetwork ? QHostAddress(QHostAddress::AnyIPv4) : QHostAddress(QHostAddress::LocalHost);
    // On failure the server's reason goes into the hint, address_ and qr_ are not touched, and the
    // widgets stay in the stopped state.
    if (!server_.start(address, quint16(port_->value()), why)) {
        problem_->setText(
            QString::fromUtf8("Der Port %1 lässt sich nicht öffnen: %2\nBitte einen anderen Port wählen.")
                .arg(port_->value())
                .arg(why));
        showState();
        return false;
    }
    // Uses the port server_ reports after starting rather than the spin box value, so the shown
    // address and QR code follow the server.
    address_ = addressFor(wholeNetwork, server_.port());
    // Built once per start and reused by showState() on every refresh.
    qr_ = qrCodeImage(address_, kModule);
    problem_->setText(wholeNetwork
                          ? QString::fromUtf8("Handys im selben Netz (WLAN des Clubs) öffnen diese Adresse "
                                              "oder scannen den QR-Code.")
                          : QString::fromUtf8("Nur ein Browser auf diesem Computer erreicht die Seiten."));
    showState();
    return true;
}

void LiveResultsDialog::stop() {
    server_.stop();
    address_.clear();
    qr_ = QImage();
    problem_->setText(QString());
    showState();
}

void LiveResultsDialog::showState() {
    const bool serving = isServing();
    startStop_->setText(serving ? QString::fromUtf8("&Beenden") : QString::fromUtf8("&Starten"));
    port_->setEnabled(!serving);
    onlyHere_->setEnabled(!serving);
    network_->setEnabled(!serving);
    // Print is on only while serving and with a non-null QR image, so a failed image build keeps
    // it off.
    print_->setEnabled(serving && !qr_.isNull());
    addressLabel_->setText(serving ? address_ : QString::fromUtf8("Der Server ist aus."));
    qrLabel_->setPixmap(serving ? QPixmap::fromImage(qr_) : QPixmap());
}

// Returns without printing when there is no QR image or when the print dialog is cancelled.
void LiveResultsDialog::printQrCode() {
    if (qr_.isNull()) return;
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer, this);
    dialog.setWindowTitle(QString::fromUtf8("QR-Code drucken"));
    if (dialog.exec() != QDialog::Accepted) return;
    QPainter painter(&printer);
    const QRect page = painter.viewport();
    QFont font("Liberation Sans");
    font.setPointSize(28);
    font.setBold(true);
    painter.setFont(font);
    // Every vertical position below is a multiple of this line height, measured with the 28 pt
    // bold heading font.
    const int line = painter.fontMetrics().height();
    painter.drawText(QRect(0, 0, page.width(), line * 2), Qt::AlignCenter,
                     QString::fromUtf8("Ergebnisse auf dem Handy"));
    const int side = std::min(page.width() * 3 / 4, page.height() - line * 6);
    // A one-pixel-per-module image is scaled into the square, so the printed code is sized by
    // side, not by kModule.
    const QImage code = qrCodeImage(address_, 1);
    painter.drawImage(QRect((page.width() - side) / 2, line * 2, side, side), code);
    font.setPointSize(20);
    painter.setFont(font);
    // The address sits in a two-line band under the code; the font is now 20 pt, but line still
    // holds the 28 pt height.
    painter.drawText(QRect(0, line * 2 + side, page.width(), line * 2), Qt::AlignCenter, address_);
}

// The frame-settings callback captures settings by reference and loads the settings ini file on
// each call, so the pages use the file's content at that moment; program must outlive the dialog.
LiveResultsSetup::LiveResultsSetup(shell::Program& program, QWidget* parent) : program_(program) {
    shell::Settings& settings = program.settings();
    dialog_ = std::make_unique<LiveResultsDialog>(
        program.data(),
        [&settings](lists::FrameData& frame) {
            frame.readSettings(util::IniFile::load(settings.folders().settingsIniFile));
        },
        parent);
    program.mainForm().setOperation("ActErgebnisseImNetz", [this] {
        // The dialog opens only when files().postAll() returns true; otherwise the menu action
        // does nothing more.
        if (!program_.files().postAll()) return;
        dialog_->show();
        // Raising and activating bring an already open dialog that lies behind other windows to
        // the front.
        dialog_->raise();
        dialog_->activateWindow();
    });
}

LiveResultsSetup::~LiveResultsSetup() {
    // The menu operation is unhooked before dialog_ is destroyed, so the action can no longer
    // reach a deleted dialog.
    program_.mainForm().setOperation("ActErgebnisseImNetz", nullptr);
    dialog_.reset();
}

} // namespace kw::ui
