/*
 * Decides at start which folder holds the settings INI file, reading "IniDateiOrdner.ini" beside
 * the program (or in the user's configuration folder when installed) and falling back to its
 * back-up, then to the home folder. choose() also writes: it repairs the folder file from its
 * back-up and the back-up from the folder file, then updates the second folder file in the
 * settings folder. That update may write the file-dialog defaults, copy the shipped files, or move
 * the stored folders to the current drive letter. lookUp() reads the same files but writes
 * nothing.
 */
#include "shell/SettingsFolderChooser.h"

#include "shell/FolderPath.h"
#include "store/FileCopier.h"
#include "util/IniFile.h"
#include "util/FilePaths.h"

#include <cctype>
#include <filesystem>
#include <fstream>

namespace kw::shell {

namespace fs = std::filesystem;
using util::IniFile;

namespace {

// Section and key names inside the folder files and the settings INI file.
constexpr const char* kCommon = "Gemeinsamer";
constexpr const char* kFolder = "Ordner";
constexpr const char* kFirstStart = "ErsterStart";
constexpr const char* kIniSection = "KielwasserIni";
constexpr const char* kIniFile = "IniDatei";
constexpr const char* kLastDrive = "LetztesLW";
constexpr const char* kFolders = "Verzeichnis";

// The "Verzeichnis" keys that follow the program to another drive; "CSVImportDatei" and
// "CSVExportDatei" stay where they were.
constexpr const char* kDriveBoundKeys[] = {
    "DatenLesen",   "DatenSpeichern", "TextDatei",     "HtmlDatei",   "MeldeCSVDatei",
    "StammLesen",   "StammSpeichern", "StammLoeschen", "StammExport", "BackupInput",
    "BackupOutput", "ClubLesen",      "BootLesen"};

// The third argument asks util::copyFile to copy over an existing target; errors are dropped on
// purpose.
void copyOver(const std::string& from, const std::string& to) {
    std::error_code ignored; // a failed copy leaves the old copy; the next start tries again
    util::copyFile(from, to, true, ignored);
}

// Points the folder file at `folder` and clears the first-start mark, so the next start keeps that
// folder.
void resetToFolder(IniFile& ini, const std::string& folder) {
    ini.writeString(kCommon, kFolder, folder);
    ini.writeBool(kCommon, kFirstStart, false);
}

// Compares only the length and the first character, ignoring case. "C" matches "c", "" matches "",
// and "C" does not match "" or "CD".
bool sameLetter(const std::string& a, const std::string& b) {
    return a.size() == b.size() && (a.empty() || std::tolower(static_cast<unsigned char>(a[0])) ==
                                                     std::tolower(static_cast<unsigned char>(b[0])));
}

} // namespace

// drive_ is initialised from programFolder_, which is declared before it and so already holds the
// separator-terminated folder.
SettingsFolderChooser::SettingsFolderChooser(std::string programFolder, std::string programFileName,
                                             UserFolders user)
    : programFolder_(folder_path::withSeparator(std::move(programFolder))),
      programFileName_(std::move(programFileName)), drive_(folder_path::driveLetter(programFolder_)) {
    // Not installed, the program folder serves as home, shipped-files folder and default settings
    // folder.
    home_ = shipped_ = programFolder_;
    std::error_code ec;
    // A directory named kInstalledDataFolder beside the program marks shipped files kept apart
    // from the program.
    const fs::path installedData = (util::pathOf(programFolder_) / kInstalledDataFolder).lexically_normal();
    const bool shippedApart = fs::is_directory(installedData, ec);
    if (shippedApart) shipped_ = folder_path::withSeparator(util::textOf(installedData));
    // An uninstaller file in the program folder also marks an installation; a failed check through
    // `ec` counts as absent.
    const bool setUp = fs::is_regular_file(util::pathOf(programFolder_ + kUninstallerFile), ec);
    // Also a program that could write its folder (run by an administrator) leaves an installation
    // as it is.
    installed_ = shippedApart || setUp || !isWritableFolder(programFolder_);
    // A portable program keeps home_ at the program folder and userData_ empty.
    if (!installed_) return;
    // An empty user folder leaves the default in place: home_ stays the program folder, userData_
    // stays empty.
    if (!user.config.empty()) home_ = folder_path::withSeparator(std::move(user.config));
    if (!user.data.empty()) userData_ = folder_path::withSeparator(std::move(user.data));
    // Creates the user's folders up front so the folder files and example data can be written
    // there; a failure is only recorded in `ec`.
    for (const std::string& folder : {home_, userData_})
        if (!folder.empty()) fs::create_directories(util::pathOf(folder), ec);
}

// Probes by creating a file. Append mode leaves an existing probe file's contents untouched, and
// the probe is removed only when it was opened.
bool SettingsFolderChooser::isWritableFolder(const std::string& folder) {
    const fs::path probe = util::pathOf(folder) / ".kielwasser-write-test";
    bool writable = false;
    {
        std::ofstream out(probe, std::ios::binary | std::ios::app);
        writable = static_cast<bool>(out);
    }
    std::error_code ignored;
    if (writable) fs::remove(probe, ignored);
    return writable;
}

std::string SettingsFolderChooser::driveText() const {
    return drive_ ? std::string(1, *drive_) : std::string();
}

// Returns "" when the folder file names no folder, so choose() turns to the back-up. A first-start
// mark resets the file to the home folder. A stored folder that differs from home only in its
// drive letter is moved onto drive_ and written back. Any other folder is kept as stored.
std::string SettingsFolderChooser::folderFromFolderFile() {
    const std::string path = home_ + kFolderFile;
    IniFile ini = IniFile::load(path);
    const std::string stored = ini.readString(kCommon, kFolder);
    if (stored.empty()) return {};
    std::string folder = stored;
    if (ini.readBool(kCommon, kFirstStart, false)) {
        resetToFolder(ini, home_);
        ini.save(path);
        folder = home_;
    } else if (folder_path::samePathApartFromDrive(stored, home_) && stored != home_) {
        folder = folder_path::onDrive(stored, drive_);
        ini.writeString(kCommon, kFolder, folder);
        ini.save(path);
    }
    // Each successful reading refreshes the back-up from the folder file.
    copyOver(path, home_ + kFolderFileBackup);
    return folder;
}

// The back-up is stricter than the folder file. It accepts only the home folder, possibly on
// another drive. An empty entry, a first-start mark or any other folder resets it to home_.
std::string SettingsFolderChooser::folderFromBackup() {
    const std::string path = home_ + kFolderFileBackup;
    IniFile ini = IniFile::load(path);
    const std::string stored = ini.readString(kCommon, kFolder);
    std::string folder = home_;
    if (stored.empty() || ini.readBool(kCommon, kFirstStart, false) ||
        !folder_path::samePathApartFromDrive(stored, home_)) {
        resetToFolder(ini, home_);
        ini.save(path);
    } else if (stored != home_) {
        ini.writeString(kCommon, kFolder, folder_path::onDrive(stored, drive_));
        ini.save(path);
    }
    // After either branch the file already holds the chosen folder; home_ is only the default if
    // the key is missing.
    folder = ini.readString(kCommon, kFolder, home_);
    // The back-up puts a lost "IniDateiOrdner.ini" back in every case, so the loss lasts one start.
    copyOver(path, home_ + kFolderFile);
    return folder;
}

// exampleDataFolder lies under the user's data folder only when installed with a known user data
// folder; otherwise it lies under the program folder.
ProgramFolders SettingsFolderChooser::foldersIn(const std::string& settingsFolder) const {
    ProgramFolders folders;
    folders.programFolder = programFolder_;
    folders.programFileName = programFileName_;
    folders.folderFileFolder = home_;
    folders.settingsFolder = folder_path::withSeparator(settingsFolder);
    folders.settingsIniFile = folders.settingsIniFileIn(folders.settingsFolder);
    folders.exampleDataFolder = folder_path::withSeparator(
        (installed_ && !userData_.empty() ? userData_ : programFolder_) + kExampleDataFolder);
    folders.shippedDataFolder = shipped_;
    folders.userDataFolder = userData_;
    folders.installed = installed_;
    return folders;
}

// The back-up is read only when the folder file gave no folder. The second folder file is updated
// only after the folders are known, because it lives in the chosen settings folder.
ProgramFolders SettingsFolderChooser::choose() {
    std::string folder = folderFromFolderFile();
    if (folder.empty()) folder = folderFromBackup();
    const ProgramFolders folders = foldersIn(folder);
    updateSecondFolderFile(folders);
    return folders;
}

// Follows folderFromFolderFile and folderFromBackup branch by branch, but returns the folders
// instead of saving any file.
ProgramFolders SettingsFolderChooser::lookUp() const {
    // The same reading as choose(): the folder file, else its back-up, else the home folder.
    const IniFile file = IniFile::load(home_ + kFolderFile);
    if (const std::string stored = file.readString(kCommon, kFolder); !stored.empty()) {
        if (file.readBool(kCommon, kFirstStart, false)) return foldersIn(home_);
        if (folder_path::samePathApartFromDrive(stored, home_))
            return foldersIn(folder_path::onDrive(stored, drive_));
        return foldersIn(stored);
    }
    const IniFile backup = IniFile::load(home_ + kFolderFileBackup);
    const std::string stored = backup.readString(kCommon, kFolder);
    if (stored.empty() || backup.readBool(kCommon, kFirstStart, false) ||
        !folder_path::samePathApartFromDrive(stored, home_))
        return foldersIn(home_);
    return foldersIn(folder_path::onDrive(stored, drive_));
}

// The old entries are read before they are overwritten, because what happens next depends on them.
void SettingsFolderChooser::updateSecondFolderFile(const ProgramFolders& folders) const {
    const std::string path = folders.settingsFolder + kSecondFolderFile;
    IniFile ini = IniFile::load(path);
    // No "Ordner" entry means this settings folder has not been started from yet.
    const bool known = !ini.readString(kCommon, kFolder).empty();
    const std::string lastDrive = ini.readString(kCommon, kLastDrive);
    ini.writeString(kCommon, kFolder, folders.settingsFolder);
    ini.writeString(kCommon, kLastDrive, driveText());
    ini.writeString(kIniSection, kIniFile, folders.settingsIniFile);
    ini.save(path);
    // Installed, the first start of every user is that user's fresh installation.
    if (!known) {
        if (installed_) writeInstallationDefaults(folders);
        return;
    }
    // "*" forces the defaults once, and the entry just written replaces it with the real drive.
    // Otherwise a different drive letter moves the stored folders. With no drive, a stored letter
    // still calls moveFoldersToDrive, which returns at once.
    if (lastDrive == "*")
        writeInstallationDefaults(folders);
    else if (!sameLetter(lastDrive, driveText()))
        moveFoldersToDrive(folders);
}

// Overwrites the file-dialog folders in the settings INI file. Every key points into the example
// data folder, the import and master-file keys into its subfolders, and the club and boat keys at
// files in copiesFolder().
void SettingsFolderChooser::writeInstallationDefaults(const ProgramFolders& folders) const {
    IniFile ini = IniFile::load(folders.settingsIniFile);
    const std::string& examples = folders.exampleDataFolder;
    for (const char* key :
         {"DatenLesen", "DatenSpeichern", "TextDatei", "HtmlDatei", "BackupInput", "BackupOutput"})
        ini.writeString(kFolders, key, examples);
    ini.writeString(kFolders, "MeldeCSVDatei", folder_path::withSeparator(examples + "Meldedaten-Import"));
    for (const char* key : {"StammLesen", "StammSpeichern", "StammLoeschen", "StammExport"})
        ini.writeString(kFolders, key, folder_path::withSeparator(examples + "SegStamm"));
    ini.writeString(kFolders, "ClubLesen", folders.copiesFolder() + kShippedClubFile);
    ini.writeString(kFolders, "BootLesen", folders.copiesFolder() + kShippedBoatFile);
    // The graphics folder is the copies folder when installed, otherwise the program folder.
    ini.writeString("Drucken", "GrafikDir", installed_ ? folders.copiesFolder() : folders.programFolder);
    ini.save(folders.settingsIniFile);
    copyShippedFiles(folders);
}

// The files an installation brings along, copied where the user works with them, each only when
// the user has no file of that name yet: installed, the example data into the user's
// "Beisp-Daten" and the column maps of the registration import into the settings folder; always the
// club and boat-type files, so that a fresh installation completes club numbers and yardsticks at
// once.
void SettingsFolderChooser::copyShippedFiles(const ProgramFolders& folders) const {
    // copyMissing never overwrites. It copies only when the target is absent and the source
    // exists.
    store::FileCopier copier;
    const std::string examples = folder_path::withSeparator(shipped_ + kExampleDataFolder);
    const auto copyMissing = [&copier](const fs::path& from, const fs::path& to) {
        if (!copier.exists(util::textOf(to)) && copier.exists(util::textOf(from)))
            copier.copy(util::textOf(from), util::textOf(to));
    };
    std::error_code ec;
    // The example tree is copied only when installed with a user data folder and the target
    // differs from the shipped examples.
    if (installed_ && !userData_.empty() && folders.exampleDataFolder != examples) {
        fs::create_directories(util::pathOf(folders.exampleDataFolder), ec);
        const fs::path from = util::pathOf(examples);
        // Iteration stops at the first error of the iterator itself. Errors on single entries go
        // to `ignored` and skip only that entry.
        for (auto it = fs::recursive_directory_iterator(from, ec); !ec && it != fs::end(it); it.increment(ec)) {
            const fs::path target = util::pathOf(folders.exampleDataFolder) / it->path().lexically_relative(from);
            std::error_code ignored; // a file that cannot be copied is missing in the copy; the rest come
            if (it->is_directory(ignored))
                fs::create_directories(target, ignored);
            else if (it->is_regular_file(ignored))
                copyMissing(it->path(), target);
        }
    }
    // The registration column maps are copied only when installed and the settings folder is not
    // the shipped folder itself.
    if (installed_ && folders.settingsFolder != shipped_)
        for (const char* name : {"MeldeDatenRaceOffice.ini", "MeldeDatenRaceOfficeBU.ini"})
            copyMissing(util::pathOf(shipped_ + name), util::pathOf(folders.settingsFolder + name));
    // The club and boat files come from the shipped example folder in every case.
    for (const char* name : {kShippedClubFile, kShippedBoatFile})
        copyMissing(util::pathOf(examples + name), util::pathOf(folders.copiesFolder() + name));
}

// Moves only non-empty values of kDriveBoundKeys and "GrafikDir" onto drive_. A program without a
// drive letter changes nothing.
void SettingsFolderChooser::moveFoldersToDrive(const ProgramFolders& folders) const {
    if (!drive_) return;
    IniFile ini = IniFile::load(folders.settingsIniFile);
    const auto move = [&](const char* section, const char* key) {
        const std::string value = ini.readString(section, key);
        if (!value.empty()) ini.writeString(section, key, folder_path::onDrive(value, drive_));
    };
    for (const char* key : kDriveBoundKeys)
        move(kFolders, key);
    move("Drucken", "GrafikDir");
    ini.save(folders.settingsIniFile);
}

} // namespace kw::shell
