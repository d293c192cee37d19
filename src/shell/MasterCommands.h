#pragma once

namespace kw::masterdata {
class MasterData;
}

namespace kw::shell {

class Settings;
class TMainForm;

// The commands of the menus "Stammdaten", "Clubs" and "Boote" and the entry page's deletes, joined
// to the master files.
void connectMasterCommands(masterdata::MasterData& master, TMainForm& mainForm);

// The master files and folders in use come from the settings and go back at exit, when all master
// files are closed; "GridView.ini" lives in the settings folder.
void connectMasterSettings(masterdata::MasterData& master, Settings& settings);

} // namespace kw::shell
