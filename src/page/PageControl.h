#pragma once

#include "page/Control.h"
#include "page/TabSheet.h"

namespace kw::page {

// A set of tabbed pages; activePage() is the index of the page shown (in the view's order).
class PageControl : public Control {
public:
    using Control::Control;

    int activePage() const { return activePage_; }
    void setActivePage(int index) {
        if (activePage_ == index) return;
        activePage_ = index;
        changed();
    }

    // The operator switched to another page; previousPage() is the page left.
    std::function<void()> OnChange;
    int previousPage() const { return previousPage_; }

    void viewPageChanged(int index) {
        previousPage_ = activePage_;
        activePage_ = index;
        fire(OnChange);
    }

private:
    int activePage_ = 0;
    int previousPage_ = -1;
};

} // namespace kw::page
