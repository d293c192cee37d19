#pragma once

#include "page/Page.h"

#include <string>

namespace kw::page {

// A page (tab) of the entry window. Its caption is the tab caption; visible() says whether the tab is
// offered. The entry window asks the page shown whether it may be left before it shows another one.
class EntryPage : public Page {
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
    // A command of the main window (save, close, exit, open, new, print) is about to work on the tables
    // while the operator may still be in a field: a menu click does not leave it. The field that has
    // the focus and holds a change is taken as if it were left now, with its checks. A page with
    // memos or panels that are stored otherwise takes them too.
    virtual void takePendingEdits() {
        page::Control* field = focusedControl();
        if (field && field->modified() && field->OnExit) field->OnExit();
    }
};

} // namespace kw::page
