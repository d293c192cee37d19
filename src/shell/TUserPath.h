#pragma once

#include "page/Button.h"
#include "page/Edit.h"
#include "page/Page.h"

#include <string>

namespace kw::platform {
struct Platform;
}

namespace kw::shell {

class Settings;

// The dialog that moves the settings to another folder ("Ordner für Ini-Dateien wählen...").
// The new folder is written into "IniDateiOrdner.ini" (and its back-up), and the settings files of
// the old folder are copied into the new one, so the next start reads them from there.
class TUserPath : public page::Page {
public:
    static constexpr const char* kCaption = "Ordner für Ini-Dateien wählen...";

    page::Edit EdOrdner{"EdOrdner"};
    page::Button BtnOrdnerWahl{"BtnOrdnerWahl"};
    page::Button BtnUebernehmen{"BtnUebernehmen"};
    page::Button BtnAbbrechen{"BtnAbbrechen"};

    TUserPath(platform::Platform& platform, Settings& settings);

    // Fills the dialog with the current settings folder before it is shown.
    void open();

    void EdOrdnerChange();
    void BtnOrdnerWahlClick();
    void BtnUebernehmenClick();
    void BtnAbbrechenClick() { close(); }

private:
    bool isCurrentFolder(const std::string& folder) const;
    bool createFolder(const std::string& folder);
    void restoreCurrentFolder();
    void takeFolder(const std::string& folder);
    void writeFolderFiles() const;
    void copySettingsFiles(const std::string& from, const std::string& to) const;
    void writeSecondFolderFile() const;

    platform::Platform& platform_;
    Settings& settings_;
};

} // namespace kw::shell
