#pragma once

#include "live/LiveSite.h"
#include "live/RegattaSource.h"
#include "liveserver/LiveHttpServer.h"

#include <QDialog>
#include <QImage>

#include <functional>
#include <memory>

class QLabel;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace kw::shell {
class Program;
class Settings;
} // namespace kw::shell
namespace kw::store {
class DataModule;
}

namespace kw::ui {

// "Ergebnisse im Netz zeigen ...": serves the result pages of the regatta open in the program on
// the club's network. The port (8047 unless changed), this computer only or the whole network,
// start and stop, the address to type, and its QR code, which can be printed for the notice board.
// The pages are made from a copy of the working tables taken after each change the office makes
// (a scoring run, a new result status, a saved protocol), so they follow the office; the server
// itself never writes the regatta.
class LiveResultsDialog : public QDialog {
public:
    static constexpr int kDefaultPort = 8047;

    LiveResultsDialog(store::DataModule& dm, std::function<void(lists::FrameData&)> frameSettings,
                      QWidget* parent = nullptr);
    ~LiveResultsDialog() override;

    bool start();
    void stop();
    bool isServing() const { return server_.isListening(); }
    // The address the sailors type ("http://192.168.1.20:8047/"); empty while stopped.
    QString address() const { return address_; }
    const QImage& qrCode() const { return qr_; }
    // The page the QR code prints on: heading, address and the code across the page's width.
    void printQrCode();

private:
    void showState();
    QString addressFor(bool wholeNetwork, quint16 port) const;

    live::WorkingTablesSource source_;
    live::LiveSite site_;
    liveserver::LiveHttpServer server_;
    QSpinBox* port_;
    QRadioButton* onlyHere_;
    QRadioButton* network_;
    QPushButton* startStop_;
    QPushButton* print_;
    QLabel* addressLabel_;
    QLabel* qrLabel_;
    QLabel* problem_;
    QString address_;
    QImage qr_;
};

// The main menu's "Ergebnisse im Netz zeigen ..." on the open regatta of the program.
class LiveResultsSetup {
public:
    LiveResultsSetup(shell::Program& program, QWidget* parent);
    ~LiveResultsSetup();
    LiveResultsDialog& dialog() { return *dialog_; }

private:
    shell::Program& program_;
    std::unique_ptr<LiveResultsDialog> dialog_;
};

} // namespace kw::ui
