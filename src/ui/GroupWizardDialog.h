#pragma once

#include <QDialog>

#include <memory>

namespace kw::groups {
class TDlgGrup;
}

namespace kw::ui {

class PageBinder;

// The group wizard TDlgGrup: its heading, one panel per page with the page's choices, and the
// buttons "Zurück", "Weiter" and "Abbrechen".
class GroupWizardDialog : public QDialog {
public:
    explicit GroupWizardDialog(groups::TDlgGrup& model, QWidget* parent = nullptr);
    ~GroupWizardDialog() override;
    // Escape and the close box cancel like "Abbrechen".
    void reject() override;

    // Runs the wizard while its model is open.
    void runWhileOpen();

private:
    QWidget* page(int number);

    groups::TDlgGrup& model_;
    std::unique_ptr<PageBinder> binder_;
};

} // namespace kw::ui
