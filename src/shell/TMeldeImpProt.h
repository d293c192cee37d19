#pragma once

#include "exchange/RegistrationProtocol.h"
#include "page/Button.h"
#include "page/Label.h"
#include "page/ListBox.h"
#include "page/Page.h"

#include <functional>
#include <string>

namespace kw::platform {
struct Platform;
}

namespace kw::shell {

// The protocol window of the registration import ("Fehlerprotokoll für Meldedaten-Import"): one line
// per doubtful value under its column header, the date and time of the import, and the buttons to
// print the protocol, save it as a text file and close the window.
class TMeldeImpProt : public page::Page {
public:
    static constexpr const char* kSaveTitle = "Drucken in Datei: ";

    page::Label LblKopf{"LblKopf"};
    page::ListBox LBoxProtokoll{"LBoxProtokoll"};
    page::Label LblDatum{"LblDatum"};
    page::Button BtnDrucken{"BtnDrucken"};
    page::Button BtnSpeichern{"BtnSpeichern"};
    page::Button BtnSchliessen{"BtnSchliessen"};

    explicit TMeldeImpProt(platform::Platform& platform);

    // Fills the window with a protocol and shows it.
    void showProtocol(const exchange::RegistrationProtocol& protocol, const std::string& dateAndTime);

    // The desktop program brings its window up.
    std::function<void()> OnShowWindow;

    // Prints a text; the desktop program sets it (its print dialog may print to a file as well).
    void setPrinter(std::function<void(const std::string& text)> print) { print_ = std::move(print); }

    void BtnDruckenClick();
    void BtnSpeichernClick();
    void BtnSchliessenClick() { close(); }

    // The printed text: title, date and time, column line, the protocol lines.
    const std::string& printText() const { return text_; }
    const std::string& lastFolder() const { return lastFolder_; }

private:
    platform::Platform& platform_;
    std::function<void(const std::string&)> print_;
    std::string text_;
    std::string lastFolder_;
};

} // namespace kw::shell
