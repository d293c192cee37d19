#pragma once

#include "ui/PageBinder.h"

#include <QDialog>

#include <memory>
#include <string>

class QLabel;
class QFormLayout;

namespace kw::shell {
class Settings;
class TOption;
} // namespace kw::shell

namespace kw::ui {

// The view of the options dialog TOption: a tab per page, the controls of each page by name, and
// the logo preview, which loads BMP, PNG and JPEG pictures (whatever the file's content is).
class OptionDialog : public QDialog {
public:
    OptionDialog(shell::TOption& model, QWidget* parent = nullptr);
    ~OptionDialog() override;

    // Opens the dialog on the page of that caption and shows it until OK or "Abbrechen".
    void run(const std::string& page);
    // Applies the position stored under "Option" in section "Fenster" and stores it again at exit.
    void keepPosition(shell::Settings& settings);

private:
    QWidget* clubPage();
    QWidget* dataPage();
    QWidget* listPage();
    QWidget* htmlPage();
    QWidget* buttons();
    QWidget* pictureRow(const char* check, const char* edit, const char* button);
    bool loadPreview(const std::string& file);
    void showPreview();

    shell::TOption& model_;
    QLabel* preview_ = nullptr;
    std::unique_ptr<PageBinder> binder_;
};

} // namespace kw::ui
