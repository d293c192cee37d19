#pragma once

#include <QDialog>

class QListWidget;

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace kw::masterdata {
class MasterData;
}
namespace kw::page {
class Page;
}

namespace kw::ui {

class PageBinder;

// The dialogs of the master data as Qt dialogs: club search list and new club, boat-type search list
// and new boat type, the helmsman's address and the two column choices. Each is shown modally when
// its model asks. Their positions are kept in section "Fenster" under the dialogs' window names.
class MasterDialogs {
public:
    // `positions`: the stored positions by window name ("DialogClub", "DlgClSuche", ...).
    MasterDialogs(masterdata::MasterData& master, QWidget* parent,
                  const std::map<std::string, std::string>& positions = {});
    ~MasterDialogs();

    // The list widget of that name in one of the dialogs (for tests).
    QListWidget* findList(const char* name) const;

    // Writes the dialogs' positions by window name, for the settings at exit.
    void storePositions(std::map<std::string, std::string>& positions) const;

private:
    // A dialog bound to its page model; `build` lays out its widgets.
    QDialog* dialog(page::Page& model, const char* windowName, const std::function<void(QDialog*)>& build,
                    std::function<void()>& showModal);

    masterdata::MasterData& master_;
    QWidget* parent_;
    std::vector<std::unique_ptr<QDialog>> dialogs_;
    std::vector<std::unique_ptr<PageBinder>> binders_;
    std::vector<std::function<void()>*> links_;
    std::map<std::string, std::string> stored_;
    std::vector<std::pair<std::string, QDialog*>> named_;
};

} // namespace kw::ui
