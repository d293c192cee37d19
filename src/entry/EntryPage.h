#pragma once

#include "shell/page/Page.h"

#include <string>

namespace kw::entry {

// A page (tab) of the entry window. Its caption is the tab caption; visible() says whether the tab is
// offered. The entry window asks the page shown whether it may be left before it shows another one.
class EntryPage : public page::Page {
public:
    using Page::Page;

    // The page is to be left: stores what it edits by its rules. False keeps the page shown (the page
    // has put the focus where the operator must correct).
    virtual bool leavePage() { return true; }
    // The page is shown now.
    virtual void pageEntered() {}
    // A regatta was created or opened, or closed.
    virtual void regattaOpened() {}
    virtual void regattaClosed() {}
    // The operator double-clicked a control of the page (edit fields have no event of their own for
    // it): opens the choice list or dialog that belongs to the field.
    virtual void controlDoubleClicked(const std::string& name) { (void)name; }
};

} // namespace kw::entry
