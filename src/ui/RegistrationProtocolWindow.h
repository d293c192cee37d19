#pragma once

#include "ui/PageBinder.h"

#include <QWidget>

#include <memory>

namespace kw::shell {
class TMeldeImpProt;
}

namespace kw::ui {

// The view of the registration import's protocol window TMeldeImpProt: the lines under their column
// header at fixed tab stops, the date and time, and the buttons to print, save and close. Printing
// goes through the system's print dialog (which can also print into a PDF file).
class RegistrationProtocolWindow : public QWidget {
public:
    RegistrationProtocolWindow(shell::TMeldeImpProt& model, QWidget* parent = nullptr);
    ~RegistrationProtocolWindow() override;

    // The position kept under "MeldeImpProt" in section "Fenster" (read, never written).
    void usePosition(const std::string& position);

private:
    void print(const std::string& text);

    shell::TMeldeImpProt& model_;
    std::unique_ptr<PageBinder> binder_;
};

} // namespace kw::ui
