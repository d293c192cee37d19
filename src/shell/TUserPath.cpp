/*
 * Moves the settings folder. The edit starts at the current folder, and a typed or chosen folder
 * is checked and, if the user agrees, created. Taking the folder first updates the folders held in
 * Settings and writes them to the folder file and its back-up. It then copies the settings files
 * over from the old folder and writes the second folder file into the new one. The apply button is
 * enabled only by an edit or a folder choice.
 */
#include "shell/TUserPath.h"

#include "platform/Platform.h"
#include "shell/FolderPath.h"
#include "shell/Settings.h"
#include "util/IniFile.h"
#include "util/FilePaths.h"

#include <filesystem>

namespace kw::shell {

namespace fs = std::filesystem;
using platform::Answer;
using platform::Buttons;

// Adds the four controls to the page and routes their events to the handlers below.
TUserPath::TUserPath(platform::Platform& platform, Settings& settings)
    : Page("TUserPath"), platform_(platform), settings_(settings) {
    setCaption(kCaption);
    BtnOrdnerWahl.setCaption("...");
    BtnUebernehmen.setCaption("Übernehmen");
    BtnAbbrechen.setCaption("Abbrechen");
    for (page::Control* c :
         std::initializer_list<page::Control*>{&EdOrdner, &BtnOrdnerWahl, &BtnUebernehmen, &BtnAbbrechen})
        add(*c);
    EdOrdner.OnChange = [this] { EdOrdnerChange(); };
    BtnOrdnerWahl.OnClick = [this] { BtnOrdnerWahlClick(); };
    BtnUebernehmen.OnClick = [this] { BtnUebernehmenClick(); };
    BtnAbbrechen.OnClick = [this] { BtnAbbrechenClick(); };
}

// The edit is refilled from Settings each time, so a folder typed before an earlier cancel is not
// shown again.
void TUserPath::open() {
    restoreCurrentFolder();
    EdOrdner.setModified(false);
    show();
}

void TUserPath::EdOrdnerChange() {
    BtnUebernehmen.setEnabled(true);
}

void TUserPath::BtnOrdnerWahlClick() {
    // An empty result means the choice was cancelled, and the edit keeps its text.
    const auto chosen = platform_.files.chooseFolder(kCaption, EdOrdner.text());
    if (!chosen) return;
    EdOrdner.setText(folder_path::withSeparator(*chosen));
    BtnUebernehmen.setEnabled(true);
}

// The button is disabled after the text is set, so the dialog shows the current folder with
// nothing to apply.
void TUserPath::restoreCurrentFolder() {
    EdOrdner.setText(settings_.folders().settingsFolder);
    BtnUebernehmen.setEnabled(false);
}

// The same folder also when typed without the final separator or by another name of it, so that
// the settings files are never copied onto themselves.
bool TUserPath::isCurrentFolder(const std::string& folder) const {
    const std::string& current = settings_.folders().settingsFolder;
    if (folder_path::withSeparator(folder) == current) return true;
    return util::samePath(folder, current);
}

bool TUserPath::createFolder(const std::string& folder) {
    std::error_code ec;
    // create_directories reports true only when it made a folder; an empty name or any error falls
    // through to the message and false.
    if (!folder.empty() && fs::create_directories(util::pathOf(folder), ec) && !ec) return true;
    platform_.messages.error("Beim erzeugen des Verzeichnisses\r" + folder + "\r" +
                             "ist ein Fehler aufgetreten!" + "\r" +
                             "Bitte überprüfen Sie, ob die Eingabe evtl. ungültige Zeichen enthält!");
    return false;
}

void TUserPath::BtnUebernehmenClick() {
    const std::string folder = EdOrdner.text();
    if (isCurrentFolder(folder)) {
        platform_.messages.error("Das ursprüngliche Verzeichnisses\r" + folder + "\r" +
                                 "wurde nicht geändert!" + "\r" +
                                 "Bitte ein anderes Verzeichnis wählen oder abbrechen!");
        // Disabled so that the same folder cannot be applied again without a new edit.
        BtnUebernehmen.setEnabled(false);
        return;
    }
    std::error_code ec;
    // A missing folder is created only after a yes; on a no or a failed creation the edit falls
    // back to the current folder.
    if (!fs::is_directory(util::pathOf(folder), ec)) {
        const Answer answer =
            platform_.messages.confirm("Das Verzeichnis\r" + folder + "\r" + "existiert nicht!" + "\r" +
                                           "Soll das Verzeichnis erzeugt werden?",
                                       Buttons::YesNo);
        if (answer != Answer::Yes || !createFolder(folder)) {
            restoreCurrentFolder();
            return;
        }
    }
    // The folder is taken with a final separator, the form in which the settings folder is kept
    // and compared.
    takeFolder(folder_path::withSeparator(folder));
}

void TUserPath::takeFolder(const std::string& folder) {
    // The old folder is copied into a local before the settings change, since it is the source of
    // the file copy below.
    const std::string oldFolder = settings_.folders().settingsFolder;
    ProgramFolders& folders = settings_.folders();
    folders.settingsFolder = folder;
    folders.settingsIniFile = folders.settingsIniFileIn(folder);
    // The folder file is written before any copying, so if a copy fails the message is shown, the
    // dialog stays open and the second folder file is not written.
    writeFolderFiles();
    try {
        copySettingsFiles(oldFolder, folder);
    } catch (const fs::filesystem_error& e) {
        platform_.messages.error(e.what());
        return;
    }
    writeSecondFolderFile();
    close();
}

void TUserPath::writeFolderFiles() const {
    const ProgramFolders& folders = settings_.folders();
    const std::string path = folders.folderFileFolder + kFolderFile;
    util::IniFile ini = util::IniFile::load(path);
    ini.writeString("Gemeinsamer", "Ordner", folders.settingsFolder);
    ini.writeString("KielwasserIni", "IniDatei", folders.settingsIniFile);
    ini.save(path);
    std::error_code ignored;
    // A failed back-up copy is ignored.
    util::copyFile(path, folders.folderFileFolder + kFolderFileBackup, true, ignored);
}

void TUserPath::copySettingsFiles(const std::string& from, const std::string& to) const {
    const ProgramFolders& folders = settings_.folders();
    struct File {
        std::string name;
        bool keepDate;
    };
    // The INI file's name comes from the new settingsIniFile set just before in takeFolder; only
    // the two RaceOffice files keep their modification time.
    const File files[] = {{util::textOf(util::pathOf(folders.settingsIniFile).filename()), false},
                          {"MeldeDaten.ini", false},
                          {kGridViewFile, false},
                          {"MeldeDatenRaceOffice.ini", true},
                          {"MeldeDatenRaceOfficeBU.ini", true}};
    for (const File& file : files) {
        const fs::path source = util::pathOf(from) / util::pathOf(file.name);
        // Files missing in the old folder are skipped; the first failed copy throws, which ends
        // the loop and is reported by takeFolder.
        if (!fs::exists(source)) continue;
        const fs::path target = util::pathOf(to) / util::pathOf(file.name);
        std::error_code ec;
        if (!util::copyFile(util::textOf(source), util::textOf(target), true, ec))
            throw fs::filesystem_error("cannot copy file", source, target, ec);
        if (file.keepDate) fs::last_write_time(target, fs::last_write_time(source));
    }
}

void TUserPath::writeSecondFolderFile() const {
    const ProgramFolders& folders = settings_.folders();
    const std::string path = folders.settingsFolder + kSecondFolderFile;
    util::IniFile ini = util::IniFile::load(path);
    // A second folder file that already names a folder is left as it is; otherwise the folder, the
    // program folder's drive letter (empty when there is none) and the INI file are written.
    if (!ini.readString("Gemeinsamer", "Ordner").empty()) return;
    const auto drive = folder_path::driveLetter(folders.programFolder);
    ini.writeString("Gemeinsamer", "Ordner", folders.settingsFolder);
    ini.writeString("Gemeinsamer", "LetztesLW", drive ? std::string(1, *drive) : std::string());
    ini.writeString("KielwasserIni", "IniDatei", folders.settingsIniFile);
    ini.save(path);
}

} // namespace kw::shell
