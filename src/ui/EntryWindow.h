#pragma once

#include <QWidget>

#include <memory>

class QTabWidget;

namespace kw::entry {
class TFormA;
}

namespace kw::ui {

class PageBinder;

// One page of the entry window as its view builds it: the widget that becomes the tab, bound to its
// page model once it sits in the tab widget.
class EntryPageView : public QWidget {
public:
    using QWidget::QWidget;
    ~EntryPageView() override;
    // Creates the page's binder; called once the widget is a tab of the entry window.
    virtual void bind() = 0;

protected:
    std::unique_ptr<PageBinder> binder_;
};

// The view of the entry window TFormA: a tab per page in the order of the model's pages, the
// keyboard rules of EntryKeys on every page.
class EntryWindow : public QWidget {
public:
    explicit EntryWindow(entry::TFormA& model, QWidget* parent = nullptr);
    ~EntryWindow() override;

    // Adds the view of the model's next page as a tab and binds it.
    void addPage(EntryPageView* page);
    // Binds the window itself once every page is there.
    void finish();

private:
    entry::TFormA& model_;
    QTabWidget* tabs_;
    std::unique_ptr<PageBinder> binder_;
};

} // namespace kw::ui
