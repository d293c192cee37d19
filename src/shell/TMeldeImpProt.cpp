/*
 * Shows the error protocol of a registration import. showProtocol() puts the protocol's lines into
 * the list and the date and time into the label, builds the print text once and shows the window,
 * then calls OnShowWindow if set. "Drucken" passes that same text to the printer callback, when
 * one is set. "Speichern" writes it to a file the user picks and remembers the folder for the next
 * save dialog.
 */
#include "shell/TMeldeImpProt.h"

#include "platform/Platform.h"
#include "util/FilePaths.h"
#include "util/Windows1252.h"

#include <fstream>

namespace kw::shell {

TMeldeImpProt::TMeldeImpProt(platform::Platform& platform) : Page("TMeldeImpProt"), platform_(platform) {
    for (page::Control* c : std::initializer_list<page::Control*>{&LblKopf, &LBoxProtokoll, &LblDatum,
                                                                  &BtnDrucken, &BtnSpeichern, &BtnSchliessen})
        add(*c);
    setCaption(exchange::RegistrationProtocol::kCaption);
    LblKopf.setCaption(exchange::RegistrationProtocol::kHeader);
    BtnDrucken.setCaption("Drucken");
    BtnSpeichern.setCaption("Speichern");
    BtnSchliessen.setCaption("Schließen");
    BtnDrucken.OnClick = [this] { BtnDruckenClick(); };
    BtnSpeichern.OnClick = [this] { BtnSpeichernClick(); };
    BtnSchliessen.OnClick = [this] { BtnSchliessenClick(); };
}

void TMeldeImpProt::showProtocol(const exchange::RegistrationProtocol& protocol,
                                 const std::string& dateAndTime) {
    LBoxProtokoll.setItems(protocol.lines());
    LblDatum.setCaption(dateAndTime);
    // The text is fixed here, so printing and saving give what was shown even if the protocol
    // object changes later.
    text_ = protocol.printText(dateAndTime);
    show();
    if (OnShowWindow) OnShowWindow();
}

void TMeldeImpProt::BtnDruckenClick() {
    if (print_) print_(text_);
}

// The protocol as a plain text file (Windows-1252, CR LF), as printing into a file gives it.
void TMeldeImpProt::BtnSpeichernClick() {
    platform::FileDialogRequest request;
    request.title = kSaveTitle;
    request.filter = "Textdateien (*.txt)|*.txt";
    request.defaultExtension = "txt";
    request.fileName = "Meldedaten-Fehlerprotokoll.txt";
    request.startFolder = lastFolder_;
    const std::optional<std::string> path = platform_.files.saveFile(request);
    if (!path) return;
    // The folder is remembered as soon as a name is chosen, even if the file then cannot be
    // written.
    lastFolder_ = util::folderOf(*path);
    // Binary mode writes the line endings of the text as they stand, with no translation; trunc
    // replaces an existing file.
    std::ofstream out(util::pathOf(*path), std::ios::binary | std::ios::trunc);
    // The text is held as UTF-8 and converted only for the file.
    out << util::utf8ToWindows1252(text_);
    out.close();
    // The stream is checked after close(), so a failure while flushing the last data is reported
    // too.
    if (!out) platform_.messages.error("Die Datei\r" + *path + "\r" + "konnte nicht geschrieben werden!");
}

} // namespace kw::shell
