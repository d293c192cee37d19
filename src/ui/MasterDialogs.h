#pragma once

#include <QDialog>

#include <memory>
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
// its model asks.
class MasterDialogs {
public:
    MasterDialogs(masterdata::MasterData& master, QWidget* parent);
    ~MasterDialogs();

private:
    // A dialog bound to its page model; `build` lays out its widgets.
    QDialog* dialog(page::Page& model, const std::function<void(QDialog*)>& build,
                    std::function<void()>& showModal);

    masterdata::MasterData& master_;
    QWidget* parent_;
    std::vector<std::unique_ptr<QDialog>> dialogs_;
    std::vector<std::unique_ptr<PageBinder>> binders_;
    std::vector<std::function<void()>*> hooks_;
};

} // namespace kw::ui
