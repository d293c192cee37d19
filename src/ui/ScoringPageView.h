#pragma once

#include <QWidget>

#include <memory>

class QGridLayout;
class QListWidget;

namespace kw::entry {
class TSheetWertung;
}

namespace kw::ui {

class PageBinder;

// The view of the scoring page: class selector with its class list, the race and fixing boxes,
// discards, the secondary-class choice, the buttons, the detail boxes, the class note and the result
// grid.
class ScoringPageView : public QWidget {
public:
    explicit ScoringPageView(entry::TSheetWertung& model, QWidget* parent = nullptr);
    ~ScoringPageView() override;

    // Creates the page's binder; called once the widget has its place (a tab of the entry window).
    void bind();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* selectorRow();
    QWidget* raceBoxes();
    QWidget* runRow();
    QWidget* detailRow();
    void placeClassList();

    entry::TSheetWertung& model_;
    QWidget* classField_ = nullptr;
    QListWidget* classList_ = nullptr;
    std::unique_ptr<PageBinder> binder_;
};

} // namespace kw::ui
