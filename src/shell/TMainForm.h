#pragma once

#include "page/Command.h"
#include "page/Label.h"
#include "page/Menu.h"
#include "page/Page.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace kw::platform {
struct Platform;
}

namespace kw::shell {

class RegattaState;
class Settings;

// The main window: menu bar, tool bar and status bar around the entry window. It owns no data;
// each command runs an operation of another part of the program, plugged in with setOperation().
// A command without an operation stays disabled.
//
// Enabling: commands marked as needing a regatta are enabled only while one is open (the file
// group calls regattaOpenChanged()). The "Bearbeiten" menu is enabled while a regatta is open and
// the entry-window page shown (pageShown()) has commands in it, and shows only those. The commands
// of the "Stammdaten", "Clubs" and "Boote" menus first show their page (setPageSwitch()); without a
// page switch these menus are enabled only while their page is shown. Pages switch single commands
// off and on with setCommandAllowed() (a grid that is empty, no rows marked ...). A disabled
// command says why in the long part of its hint, which the status bar shows.
class TMainForm : public page::Page {
public:
    // Entry-window pages the menus depend on, as the entry window reports them to pageShown().
    static constexpr const char* kClassPage = "TSheetKlassen";
    static constexpr const char* kEntryPage = "TSheetSegler";
    static constexpr const char* kResultPage = "TSheetErgebnisse";
    static constexpr const char* kMasterPage = "TSheetStamm";
    static constexpr const char* kClubPage = "TSheetClubs";
    static constexpr const char* kBoatPage = "TSheetBoote";

    static constexpr const char* kExitQuestion = "Möchten Sie Kielwasser wirklich beenden?";
    static constexpr const char* kHelpFile = "KW47bHilfe.chm";
    // The HTML user guide installed beside the program: its start page, or a folder of that name
    // holding an "index.html".
    static constexpr const char* kHtmlHelp = "KW47bHilfe.html";

    // One line of a menu: a command, a sub-menu (with its lines) or, with an empty name, a separator.
    struct MenuEntry {
        std::string name;
        std::vector<MenuEntry> entries;
    };

    page::Label StatusHint{"StatusHint"};
    page::Label StatusClock{"StatusClock"};

    TMainForm(platform::Platform& platform, Settings& settings, RegattaState& regatta);

    // ---- for the view -------------------------------------------------------------------------
    const std::vector<MenuEntry>& menuBar() const { return menuBar_; }
    // Command names of the tool bar in order; "" is a separator.
    const std::vector<std::string>& toolBar() const { return toolBar_; }
    page::Command& command(const std::string& name) const;
    page::Menu& menu(const std::string& name) const;
    // The title of the application once the main window exists.
    std::string applicationTitle() const { return "Kielwasser Version 4.7b"; }
    // Program, version, the libraries it brings along with their licences (the view adds the
    // toolkit's version) and the folders in use.
    std::string aboutText(const std::string& toolkitVersion = "") const;

    // ---- for the rest of the program ----------------------------------------------------------
    void setOperation(const std::string& command, std::function<void()> operation);
    void setCommandAllowed(const std::string& command, bool allowed);
    // A command that follows a control of a page (a button of the results page): asked whenever
    // the commands are brought up to date, e.g. just before a menu opens.
    void setCommandCondition(const std::string& command, std::function<bool()> allowed);
    // Brings the enabled state of every command up to date; the view calls it before a menu opens.
    void refreshCommands() { updateCommands(); }
    // Runs before new, open, close, save, save as, print and the CSV commands: undoes a temporary
    // group assignment still in force.
    void setBeforeFileCommand(std::function<void()> step) { beforeFileCommand_ = std::move(step); }
    // Opens the options dialog on the page of that caption; the tool-bar button opens it on the
    // page opened last.
    void setOptionsDialog(std::function<void(const std::string& page)> open);
    void regattaOpenChanged() { updateCommands(); }
    void pageShown(const std::string& page);
    // Shows an entry-window page by its name; false when the page shown refused to be left.
    void setPageSwitch(std::function<bool(const std::string& page)> show);
    // Why a command is disabled, as its hint's long part shows it; empty while it is enabled.
    std::string disabledReason(const std::string& command) const;

    // ---- events -------------------------------------------------------------------------------
    // The window is to close (menu "&Beenden", its close button, the system): true when the
    // program may end.
    bool FormCloseQuery();
    void ActHilfeExecute();
    // Help for a window, page or dialog (F1, its "Hilfe" button): the guide at the window's own
    // section; the start page for "".
    void showHelp(const std::string& window);
    // The program's own help window, given the guide's start page and the place to show, relative
    // to the start page's folder ("KW47bHilfe/klassen.html#klassen"; "" the start page). Without
    // it the guide goes to the system's viewer.
    void setHelpWindow(std::function<void(const std::string& startPage, const std::string& location)> show) {
        helpWindow_ = std::move(show);
    }
    // "Im Browser öffnen" of the help window: a page of the guide in the system's viewer; a viewer
    // that does not start is reported.
    void openHelpInViewer(const std::string& path);
    // A viewer gave up after its launch was taken as done: the guide's warning for a page of the
    // guide, else one naming the file.
    void viewerFailed(const std::string& path);
    // The hint of the control under the mouse: the status bar shows its long part.
    void ApplicationHint(const std::string& hint);
    // Once a second: the status-bar clock.
    void ClockTimer();

private:
    enum class Needs { Nothing, Regatta, FileRegatta, File };
    struct Rule {
        Needs needs = Needs::Nothing;
        std::string page; // "Bearbeiten" commands: shown only on this page
        bool hasOperation = false;
        bool allowed = true;
        std::function<bool()> condition;
        std::string hint;    // "short|long" while enabled
        std::string ownPage; // the page a command of the master-file menus works on
    };

    void buildMenus();
    void addCommand(const std::string& menu, const char* name, const char* caption, const char* shortcut,
                    Needs needs, const char* page = "", const char* hint = "");
    void addSeparator(const std::string& menu);
    MenuEntry* findMenuEntry(std::vector<MenuEntry>& entries, const std::string& name);
    void setBuiltInOperations();
    void updateCommands();
    bool commandEnabled(const Rule& rule) const;
    std::string htmlGuide() const;
    std::string reasonOf(const std::string& name, const Rule& rule) const;
    // A command of a master-file menu: its page is shown first; false when it cannot run.
    bool showOwnPage(const std::string& name);

    platform::Platform& platform_;
    Settings& settings_;
    RegattaState& regatta_;
    std::vector<std::unique_ptr<page::Command>> commands_;
    std::vector<std::unique_ptr<page::Menu>> menus_;
    std::map<std::string, Rule> rules_;
    std::vector<MenuEntry> menuBar_;
    std::vector<std::string> toolBar_;
    std::string shownPage_;
    std::string optionsPage_ = "Veranstaltender Club";
    std::function<void()> beforeFileCommand_;
    std::function<void(const std::string&)> openOptions_;
    std::function<void(const std::string&, const std::string&)> helpWindow_;
    std::function<bool(const std::string&)> showPage_;
};

} // namespace kw::shell
