#pragma once

#include <QDialog>

#include <memory>
#include <string>

namespace kw::entry {
class TDlgMehrKl;
}

namespace kw::ui {

class PageBinder;

// The view of the class choice dialog TDlgMehrKl: heading, hint, fifteen class boxes, OK and
// Abbrechen. Its position is kept under "DlgMehrKl".
class ClassChoiceDialog : public QDialog {
public:
    // `position` is the stored position ("" for none); positionOf() gives it back at exit.
    ClassChoiceDialog(entry::TDlgMehrKl& model, const std::string& position, QWidget* parent = nullptr);
    ~ClassChoiceDialog() override;

private:
    void showModalAndReturnFocus();

    entry::TDlgMehrKl& model_;
    std::unique_ptr<PageBinder> binder_;
};

} // namespace kw::ui
