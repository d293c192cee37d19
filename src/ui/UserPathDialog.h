#pragma once

#include "ui/PageBinder.h"

#include <QDialog>

#include <memory>

namespace kw::shell {
class TUserPath;
}

namespace kw::ui {

// The view of the settings-folder dialog TUserPath.
class UserPathDialog : public QDialog {
public:
    UserPathDialog(shell::TUserPath& model, QWidget* parent = nullptr);
    ~UserPathDialog() override;

    // Fills the dialog from the settings and shows it until the operator is done.
    void run();

private:
    shell::TUserPath& model_;
    std::unique_ptr<PageBinder> binder_;
};

} // namespace kw::ui
