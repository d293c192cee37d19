#pragma once

#include "ui/PageBinder.h"

#include <QDialog>

#include <memory>

namespace kw::entry {
class TDlgStartZt;
}

namespace kw::ui {

// The view of the start-time dialog: one masked time field per class, "OK" and "Abbrechen".
class StartTimeDialog : public QDialog {
public:
    explicit StartTimeDialog(entry::TDlgStartZt& model, QWidget* parent = nullptr);
    ~StartTimeDialog() override;

private:
    entry::TDlgStartZt& model_;
    std::unique_ptr<PageBinder> binder_;
};

} // namespace kw::ui
