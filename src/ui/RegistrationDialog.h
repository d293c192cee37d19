#pragma once

#include "ui/PageBinder.h"

#include <QDialog>

#include <memory>

namespace kw::shell {
class Settings;
class TMeldeImp;
} // namespace kw::shell

namespace kw::ui {

// The view of the registration import dialog TMeldeImp, shown modally whenever the model opens.
class RegistrationDialog : public QDialog {
public:
    RegistrationDialog(shell::TMeldeImp& model, QWidget* parent = nullptr);
    ~RegistrationDialog() override;

    // Takes the position kept under "MeldeImp" in section "Fenster" and keeps it there at exit.
    void keepPosition(shell::Settings& settings);

private:
    shell::TMeldeImp& model_;
    std::unique_ptr<PageBinder> binder_;
};

} // namespace kw::ui
