/*
 * Wires the Qt entry window to the program's page models at start-up. The constructor adds the
 * page models to the window model, builds one view per page in the same order, and runs the
 * connect* steps. Those steps hang callbacks on the main form, the file group, the option links,
 * the settings and the groups-and-finals state. Window positions are read from the settings'
 * Fenster map at start and written back by exit steps. The destructor deletes the views first,
 * then clears the callbacks in shared objects that capture this setup.
 */
#include "ui/EntryWindowSetup.h"

#include "ui/QtMessageBox.h"

#include "exchange/ResultFileExport.h"
#include "lists/Timestamp.h"
#include "platform/Platform.h"
#include "shell/MasterCommands.h"
#include "shell/Program.h"
#include "shell/Settings.h"
#include "shell/TMainForm.h"
#include "ui/ClassChoiceDialog.h"
#include "ui/ClassPageView.h"
#include "ui/EntryWindow.h"
#include "ui/FinalPageView.h"
#include "ui/FinishOrderWindow.h"
#include "ui/GroupPageView.h"
#include "ui/KangarooDialog.h"
#ifdef KW_WITH_LIVE
#include "ui/LiveResultsDialog.h"
#else
namespace kw::ui {
// Built without the results server: nothing is set up for "Ergebnisse im Netz zeigen ...".
class LiveResultsSetup {};
} // namespace kw::ui
#endif
#include "ui/ListOutput.h"
#include "ui/MainWindow.h"
#include "ui/MasterDialogs.h"
#include "ui/MasterPageView.h"
#include "ui/PrintPageView.h"
#include "ui/ProtocolPageView.h"
#include "ui/ResultsPageView.h"
#include "ui/ScoringPageView.h"
#include "ui/SeglerPageView.h"
#include "ui/StartTimeDialog.h"
#include "ui/WindowPlacement.h"
#include "ui/render/QtFontMetrics.h"
#include "util/IniFile.h"

#include <filesystem>

namespace kw::ui {

namespace {
// Gives an empty string when no position is stored for the window; callers then skip placement.
std::string storedPosition(const shell::Settings& settings, const std::string& window) {
    const auto& positions = settings.values().Fenster;
    const auto it = positions.find(window);
    return it == positions.end() ? std::string() : it->second;
}
} // namespace

EntryWindowSetup::EntryWindowSetup(shell::Program& program, MainWindow& mainWindow)
    : program_(program), settings_(program.settings()), mainForm_(program.mainForm()),
      links_(program.data(), program.classParams(), program.rules()),
      master_(program.data(), program.platform(), program.errors(), program.rules()),
      pages_(program.data(), program.classParams(), program.platform().messages, links_, master_.lookups),
      results_(program.data(), program.classParams(), program.platform().messages, program.rules().state(),
               program.errors()),
      wertung_(program.data(), program.classParams(), program.engine(), program.groupFinalLinks(),
               program.platform().messages),
      drucken_(program.data(), program.classParams(), program.engine(), program.platform().messages,
               program.errors()),
      gruppen_(program.groupsAndFinals(), program.engine(), program.platform().messages),
      finale_(program.groupsAndFinals(), program.platform().messages) {
    pages_.ergebnisse = &results_;
    pages_.wertung = &wertung_;
    // These calls and the view addPage calls below must follow the same order (results, scoring,
    // print, groups, finals, the three master sheets), because EntryWindow pairs each view with a
    // page by index.
    pages_.window.addPage(results_);
    program.rules().setPageLinks(pages_);
    links_.onMarkChanged = [this] { program_.files().markChanged(); };
    wertung_.OnRegattaChanged = [this] { program_.files().markChanged(); };
    pages_.window.addPage(wertung_);
    pages_.window.addPage(drucken_);
    pages_.window.addPage(gruppen_);
    pages_.window.addPage(finale_);
    pages_.gruppen = &gruppen_;
    pages_.finale = &finale_;
    // The group and final pages start hidden.
    gruppen_.setVisible(false);
    finale_.setVisible(false);
    // Casting to the common MasterSheet base lets the three page types share one loop.
    for (masterdata::MasterSheet* page : {static_cast<masterdata::MasterSheet*>(&master_.stamm),
                                          static_cast<masterdata::MasterSheet*>(&master_.clubPage),
                                          static_cast<masterdata::MasterSheet*>(&master_.boatPage)})
        pages_.window.addPage(*page);
    // The window is built without a parent. After setEntryWindow it may sit in a frame widget, and
    // the stored position is then applied to that frame.
    window_ = new EntryWindow(pages_.window);
    window_->addPage(new ClassPageView(pages_.klassen));
    window_->addPage(new SeglerPageView(pages_.segler));
    window_->addPage(new ProtocolPageView(pages_.protokoll));
    resultsView_ = new ResultsPageView(results_, program.data());
    window_->addPage(resultsView_);
    window_->addPage(new ScoringPageView(wertung_));
    window_->addPage(new PrintPageView(drucken_));
    window_->addPage(new GroupPageView(gruppen_));
    window_->addPage(new FinalPageView(finale_));
    window_->addPage(new MasterPageView(master_.stamm));
    window_->addPage(new MasterPageView(static_cast<masterdata::MasterSheet&>(master_.clubPage)));
    window_->addPage(new MasterPageView(static_cast<masterdata::MasterSheet&>(master_.boatPage)));
    window_->finish();
    mainWindow.setEntryWindow(window_);
    if (QWidget* frame = window_->parentWidget()) {
        const std::string position = storedPosition(settings_, entry::TFormA::kWindowName);
        if (!position.empty()) WindowPlacement::apply(frame, position, true);
    }
    // The dialog is built once and kept. Its constructor installs the ShowModal hook on
    // pages_.classChoice, and its destructor removes it.
    classChoice_ = std::make_unique<ClassChoiceDialog>(
        pages_.classChoice, storedPosition(settings_, entry::TDlgMehrKl::kWindowName), &mainWindow);
    connectFileGroup();
    connectMainForm();
    connectSettings();
    connectResults();
    connectMasterData(mainWindow);
    connectPrinting();
    connectGroupsAndFinals();
    kangaroo_ = std::make_unique<KangarooStartSetup>(program, &mainWindow);
#ifdef KW_WITH_LIVE
    live_ = std::make_unique<LiveResultsSetup>(program, &mainWindow);
#endif
}

EntryWindowSetup::~EntryWindowSetup() {
    // The views are bound to the page models: they go first, and the rules stop asking the pages.
    delete window_;
    kangaroo_.reset();
    live_.reset();
    classChoice_.reset();
    masterDialogs_.reset();
    // Each callback that captures this setup is reset, so the program objects that outlive it no
    // longer reach its pages.
    program_.rules().setPageLinks(program_.noPages());
    program_.files().links().takePendingEdits = nullptr;
    shell::OptionLinks& options = program_.options().links();
    options.refreshEntryWindow = nullptr;
    options.showJuryField = nullptr;
    options.currentFactorChanged = nullptr;
    program_.groupsAndFinals().links().finalRaceScored = nullptr;
}

void EntryWindowSetup::connectFileGroup() {
    store::FileGroupLinks& links = program_.files().links();
    links.prepareEntryWindow = [this] {
        pages_.forgetLastClass();
        pages_.window.regattaOpened();
    };
    links.rememberEntryWindow = [this] { pages_.rememberShown(); };
    links.takePendingEdits = [this] { pages_.window.takePendingEdits(); };
    links.restoreEntryWindow = [this] { pages_.restoreShown(); };
    links.takeOverLock = [](const std::string&, const std::string& warning) {
        return QtMessageBox::warnBeforeStep(warning, "Trotzdem öffnen");
    };
    // The handlers already in place run first and are kept, so handlers set earlier still work.
    // connectMasterData later wraps regattaClosed once more.
    const auto closed = links.regattaClosed;
    links.regattaClosed = [this, closed] {
        if (closed) closed();
        pages_.window.regattaClosed();
    };
    const auto changed = links.stateChanged;
    links.stateChanged = [this, changed] {
        if (changed) changed();
        // The window caption follows the file group's title on every state change.
        pages_.window.setCaption(program_.files().title());
    };
}

void EntryWindowSetup::connectMainForm() {
    pages_.window.OnPageShown = [this](const std::string& page) { mainForm_.pageShown(page); };
    pages_.segler.OnCommandAllowed = [this](const std::string& command, bool allowed) {
        mainForm_.setCommandAllowed(command, allowed);
    };
    using Mode = entry::TSheetSegler::Mode;
    const std::pair<const char*, Mode> modes[] = {{"ActSuchenImGitter", Mode::Search},
                                                  {"ActEditierenImGitter", Mode::Edit},
                                                  {"ActSeglerEinzelAuswahl", Mode::Single},
                                                  {"ActSeglerMultiAuswahl", Mode::Multiple}};
    // Each grid command switches the sailor page to its mode. The mode is copied into the lambda.
    for (const auto& [command, mode] : modes)
        mainForm_.setOperation(command, [this, mode] { pages_.segler.setMode(mode); });
    mainForm_.setOperation("ActRegattaBemerkung", [this] { pages_.klassen.showRemarkPanel(); });
    wertung_.OnHelp = [this](const std::string& page) { mainForm_.showHelp(page); };
    finale_.OnHelp = [this](const std::string& page) { mainForm_.showHelp(page); };
    // The commands of the master-file menus show their page first.
    mainForm_.setPageSwitch([this](const std::string& name) {
        // The switch fails for an unknown name and for a hidden page.
        for (page::EntryPage* page : pages_.window.pages())
            if (page->name() == name) return page->visible() && pages_.window.showPage(*page);
        return false;
    });
    // The class page is shown first.
    pages_.window.forcePage(pages_.klassen);
}

void EntryWindowSetup::connectSettings() {
    // ImmerYstick is read straight from the ini file, with false as the default.
    const util::IniFile ini = util::IniFile::load(settings_.folders().settingsIniFile);
    pages_.segler.setAlwaysYardstick(ini.readBool("Daten", "ImmerYstick", false));
    pages_.protokoll.setCurrentFactor(settings_.values().StromFaktor);
    // A new factor is kept in the settings values and written to the ini file at once. The file is
    // loaded first, so its other keys are kept.
    pages_.protokoll.OnCurrentFactor = [this](const std::string& factor) {
        settings_.values().StromFaktor = factor;
        util::IniFile file = util::IniFile::load(settings_.folders().settingsIniFile);
        file.writeString("Daten", "StromFaktor", factor);
        file.save(settings_.folders().settingsIniFile);
    };
    shell::OptionLinks& options = program_.options().links();
    options.refreshEntryWindow = [this] {
        pages_.klassen.applyOptions();
        pages_.segler.pageEntered();
        pages_.protokoll.refreshUnits();
        results_.applyOptions();
        drucken_.regattaOptionsChanged(); // "DSV" and "IndYstK" take entries of "Drucken von ..." away
    };
    options.showJuryField = [this](bool visible) { pages_.klassen.showJuryField(visible); };
    options.currentFactorChanged = [this](const std::string& factor) {
        pages_.protokoll.setCurrentFactor(factor);
    };
    // This exit step reads the positions of the frame, the class choice and the two results
    // windows through this setup when the program exits.
    settings_.addExitStep([this](shell::ProgramSettings& values) {
        if (QWidget* frame = window_->parentWidget())
            values.Fenster[entry::TFormA::kWindowName] = WindowPlacement::positionOf(frame);
        values.Fenster[entry::TDlgMehrKl::kWindowName] = WindowPlacement::positionOf(classChoice_.get());
        values.Fenster[entry::TSeglerWahlZE::kWindowName] =
            WindowPlacement::positionOf(resultsView_->finishOrderWindow());
        values.Fenster[entry::TDlgStartZt::kWindowName] =
            WindowPlacement::positionOf(resultsView_->startTimeDialog());
    });
}

} // namespace kw::ui

namespace kw::ui {

// The results page: "M" opens the class choice for result entry, its commands are those of the
// "Bearbeiten" menu, and start times mark the regatta changed.
void EntryWindowSetup::connectResults() {
    // The finish-order window gets its stored position to use later, while the start time dialog
    // is placed at once when a position is stored.
    resultsView_->finishOrderWindow()->setStoredPosition(
        storedPosition(settings_, entry::TSeglerWahlZE::kWindowName));
    const std::string dialogPosition = storedPosition(settings_, entry::TDlgStartZt::kWindowName);
    if (!dialogPosition.empty())
        WindowPlacement::apply(resultsView_->startTimeDialog(), dialogPosition, false);
    results_.ChooseSeveralClasses = [this] {
        // Runs the modal class choice for result entry and copies its outcome into the results
        // page's own ClassChoice type.
        const auto& outcome = pages_.classChoice.execute(entry::TDlgMehrKl::Purpose::ResultEntry);
        return entry::TSheetErgebnisse::ClassChoice{outcome.accepted, outcome.tickedText, outcome.groupClass};
    };
    results_.OnMarkChanged = [this] { program_.files().markChanged(); };
    const std::pair<const char*, page::Button*> commands[] = {
        {"ActErgNachSeglerliste", &results_.BtnSeglerliste},
        {"ActErgNachZieleinlauf", &results_.BtnZieleinlauf},
        {"ActLetztesErgLoeschen", &results_.BtnLetztesLoeschen},
        {"ActAlleErgLoeschen", &results_.BtnAlleLoeschen},
        {"ActStartzeit", &results_.BtnStartZeit}};
    for (const auto& [command, button] : commands) {
        // Each menu command presses its page button and is offered only while that button is
        // enabled and visible.
        mainForm_.setOperation(command, [button] { button->click(); });
        mainForm_.setCommandCondition(command, [button] { return button->enabled() && button->visible(); });
    }
    // The two modes of entry are a pair of toggles: the menu offers the one not in use.
    mainForm_.setCommandCondition("ActErgNachSeglerliste", [this] {
        return results_.BtnSeglerliste.enabled() && results_.finishOrderMode();
    });
    mainForm_.setCommandCondition("ActErgNachZieleinlauf", [this] {
        return results_.BtnZieleinlauf.enabled() && !results_.finishOrderMode();
    });
}

} // namespace kw::ui

namespace kw::ui {

// The master files: their pages and dialogs, the commands of the menus "Stammdaten", "Clubs" and
// "Boote", the files in use kept in the settings, and the reopen after a regatta was opened.
void EntryWindowSetup::connectMasterData(MainWindow& mainWindow) {
    master_.attachEntryPage(pages_.segler, links_);
    // Compares the active page with the name of the kind's page; any kind other than Stamm or
    // Clubs maps to TSheetBoote.
    master_.files.isPageShown = [this](masterdata::MasterKind kind) {
        const page::EntryPage* shown = pages_.window.activePage();
        return shown && shown->name() == std::string(kind == masterdata::MasterKind::Stamm   ? "TSheetStamm"
                                                     : kind == masterdata::MasterKind::Clubs ? "TSheetClubs"
                                                                                             : "TSheetBoote");
    };
    shell::connectMasterCommands(master_, mainForm_);
    shell::connectMasterSettings(master_, settings_);
    master_.connect(program_.files().links());
    // The master files are kept from one event to the next: their pages work with or without a regatta.
    const auto enableMasterPages = [this] {
        for (page::Control* page :
             std::initializer_list<page::Control*>{&master_.stamm, &master_.clubPage, &master_.boatPage})
            page->setEnabled(true);
    };
    enableMasterPages();
    const auto closed = program_.files().links().regattaClosed;
    program_.files().links().regattaClosed = [closed, enableMasterPages] {
        if (closed) closed();
        enableMasterPages();
    };
    // The dialogs start from the stored positions; the exit step checks the pointer because the
    // destructor resets it.
    masterDialogs_ = std::make_unique<MasterDialogs>(master_, &mainWindow, settings_.values().Fenster);
    settings_.addExitStep([this](shell::ProgramSettings& values) {
        if (masterDialogs_) masterDialogs_->storePositions(values.Fenster);
    });
}

// Results of a race sailed in an earlier group assignment are entered in that assignment and scored
// again when the page is left; scoring the final race hides the group page and offers the
// not-sailed box of the final page.
void EntryWindowSetup::connectGroupsAndFinals() {
    groups::GroupsAndFinals& state = program_.groupsAndFinals();
    // A result for a race from an earlier group assignment switches the state to that assignment.
    // The state is held by reference.
    results_.OnEarlierAssignment = [&state](int race) { state.switchToAssignmentOf(race); };
    results_.OnRescoreOtherAssignment = [this](int race) {
        program_.groupFinalLinks().rescoreEarlierAssignment(program_.engine(), race);
    };
    results_.OnGroupFormationReset = [&state] { state.resetAfterResultsDeleted(); };
    // After the final race is scored, the final page updates and the class parameters are rebuilt.
    state.links().finalRaceScored = [this] {
        finale_.finalRaceScored();
        program_.rules().classParamsRebuild().rebuild();
    };
}

} // namespace kw::ui

namespace kw::ui {

// The print page: the frame of the lists from the regatta and the settings, the type faces of the
// lists, preview and printer, the class choice for printing, and the main window's "Drucken".
void EntryWindowSetup::connectPrinting() {
    // The metrics object is owned here. The Metrics callback returns a reference to it, and the
    // receipt command shares that callback.
    listMetrics_ = std::make_unique<QtFontMetrics>();
    drucken_.Metrics = [this]() -> const lists::FontMetrics& { return *listMetrics_; };
    drucken_.Clubs = &master_.clubs;
    drucken_.FrameSource = [this] { return program_.listFrame(); };
    // The PDF of a list is proposed as its text file is: "Erg_" (or "Mel_") + the first class's name.
    const auto proposedPdf = [this] {
        const std::vector<int> classes = drucken_.selectedClasses();
        const std::string className =
            classes.empty() ? std::string() : program_.classParams().at(classes.front()).Name;
        std::string name = exchange::ResultFileExport::proposedName(exchange::FileFormat::Text,
                                                                    drucken_.listKind(), className);
        name.replace(name.size() - 4, 4, ".pdf");
        return resultFileFolder_.empty() ? name : (std::filesystem::path(resultFileFolder_) / name).string();
    };
    drucken_.ShowPreview = [this, proposedPdf](const lists::Document& document, int copies) {
        showListPreview(document, copies, window_, proposedPdf());
    };
    drucken_.PrintDocument = [this](const lists::Document& document, int copies) {
        printList(document, copies, window_);
    };
    // resultFileFolder_ is passed in and read back after the run, so the next export and the
    // proposed PDF name start in the folder used last.
    const auto writeFiles = [this](exchange::FileFormat format, const lists::ListOptions& options) {
        exchange::ResultFileExport files(program_.data(), program_.engine(), program_.platform(),
                                         [this](const std::string& club, const std::string& dsv) {
                                             return master_.clubs.clubName(club, dsv);
                                         });
        files.folder = resultFileFolder_;
        files.run(format, options, drucken_.FrameSource());
        resultFileFolder_ = files.folder;
    };
    drucken_.WriteTextFiles = [writeFiles](const lists::ListOptions& o) {
        writeFiles(exchange::FileFormat::Text, o);
    };
    drucken_.WriteHtmlFiles = [writeFiles](const lists::ListOptions& o) {
        writeFiles(exchange::FileFormat::Html, o);
    };
    // Only whether the dialog was accepted is passed back to the print page.
    drucken_.ChooseSeveralClasses = [this](bool primaryOnly) {
        return pages_.classChoice.execute(entry::TDlgMehrKl::Purpose::Print, primaryOnly).accepted;
    };
    drucken_.OnMarkChanged = [this] { program_.files().markChanged(); };
    drucken_.setSettings(settings_.values().TeamStreicher, settings_.values().Siegerehrung);
    drucken_.OnSettingsChanged = [this](int teamDiscards, int boatSelection) {
        settings_.values().TeamStreicher = teamDiscards;
        settings_.values().Siegerehrung = boatSelection;
    };
    receipts_ = std::make_unique<lists::ReceiptCommand>(program_.data(), program_.platform().messages,
                                                        program_.errors());
    // The receipts copy the print page's frame source and metrics callbacks as they are set at
    // this point.
    receipts_->FrameSource = drucken_.FrameSource;
    receipts_->Metrics = drucken_.Metrics;
    receipts_->PrintDocument = [this](const lists::Document& document) { printList(document, 1, window_); };
    mainForm_.setOperation("ActQuittung", [this] { receipts_->run(pages_.segler); });
    mainForm_.setOperation("ActDrucken", [this] {
        // Printing goes on only when all pending entries are posted and the print page can be
        // shown.
        if (!program_.files().postAll()) return;
        if (!pages_.window.showPage(drucken_)) return;
        drucken_.openForPrinting();
    });
}

} // namespace kw::ui
