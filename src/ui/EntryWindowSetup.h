#pragma once

#include "entry/EntryPages.h"
#include "entry/RuleLinks.h"
#include "entry/TSheetWertung.h"
#include "groups/TSheetFinale.h"
#include "groups/TSheetGruppen.h"
#include "lists/Receipt.h"
#include "lists/TSheetDrucken.h"
#include "masterdata/MasterData.h"

#include <memory>

namespace kw::shell {
class Program;
class Settings;
class TMainForm;
} // namespace kw::shell

namespace kw::ui {

class ClassChoiceDialog;
class QtFontMetrics;
class EntryWindow;
class KangarooStartSetup;
class LiveResultsSetup;
class MasterDialogs;
class ResultsPageView;
class MainWindow;

// Puts the entry window together: its page models on the open regatta's tables and rules, their
// views as tabs inside the main window, the class choice dialog, and the links to the main window's
// commands, the regatta file group and the settings (window positions "FormA" and "DlgMehrKl", the
// current factor).
class EntryWindowSetup {
public:
    EntryWindowSetup(shell::Program& program, MainWindow& mainWindow);
    ~EntryWindowSetup();

    entry::EntryPages& pages() { return pages_; }
    entry::TSheetErgebnisse& results() { return results_; }
    entry::TSheetWertung& scoringPage() { return wertung_; }
    lists::TSheetDrucken& printPage() { return drucken_; }
    EntryWindow& window() { return *window_; }
    masterdata::MasterData& masterData() { return master_; }

private:
    void connectFileGroup();
    void connectMainForm();
    void connectSettings();
    void connectResults();
    void connectMasterData(MainWindow& mainWindow);
    void connectPrinting();
    void connectGroupsAndFinals();

    shell::Program& program_;
    shell::Settings& settings_;
    shell::TMainForm& mainForm_;
    entry::RuleLinks links_;
    masterdata::MasterData master_;
    entry::EntryPages pages_;
    entry::TSheetErgebnisse results_;
    entry::TSheetWertung wertung_;
    lists::TSheetDrucken drucken_;
    std::unique_ptr<QtFontMetrics> listMetrics_;
    groups::TSheetGruppen gruppen_;
    groups::TSheetFinale finale_;
    std::string resultFileFolder_; // where the save dialog of the result files opens
    EntryWindow* window_ = nullptr;
    ResultsPageView* resultsView_ = nullptr;
    std::unique_ptr<ClassChoiceDialog> classChoice_;
    std::unique_ptr<MasterDialogs> masterDialogs_;
    std::unique_ptr<KangarooStartSetup> kangaroo_;    // the main menu's kangaroo start dialog
    std::unique_ptr<LiveResultsSetup> live_;          // the main menu's "Ergebnisse im Netz zeigen ..."
    std::unique_ptr<lists::ReceiptCommand> receipts_; // "&Quittung drucken" of the entry page
};

} // namespace kw::ui
