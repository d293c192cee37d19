#pragma once

#include "ui/EntryWindow.h"

class QListWidget;

namespace kw::entry {
class TSheetWertung;
}

namespace kw::ui {

// The view of the scoring page: class selector with its class list, the race and fixing boxes,
// discards, the secondary-class choice, the buttons, the detail boxes, the class note and the result
// grid.
class ScoringPageView : public EntryPageView {
public:
    explicit ScoringPageView(entry::TSheetWertung& model, QWidget* parent = nullptr);
    void bind() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* selectorRow();
    QWidget* raceBoxes();
    QWidget* runRow();
    QWidget* detailRow();

    entry::TSheetWertung& model_;
    QWidget* classField_ = nullptr;
    QListWidget* classList_ = nullptr;
};

} // namespace kw::ui
