#pragma once

#include "page/EntryPage.h"
#include "page/PageControl.h"

#include <functional>
#include <string>
#include <vector>

namespace kw::entry {

// The entry window: one tab per page ("Klassen", "Segler", "Wf-Protokoll", and the pages added by
// the other parts of the program, in the order they are added). Switching pages runs the leave
// rules of the page shown; a page that refuses keeps the window on it.
//
//   TFormA formA;
//   formA.addPage(klassen); formA.addPage(segler); formA.addPage(protokoll);
//   formA.OnPageShown = [&](const std::string& name) { mainForm.pageShown(name); };
class TFormA : public page::Page {
public:
    static constexpr const char* kWindowName = "FormA"; // its position in section "Fenster"

    page::PageControl PageControlA{"PageControlA"};

    TFormA();

    // Appends a page as the next tab.
    void addPage(page::EntryPage& page);
    const std::vector<page::EntryPage*>& pages() const { return pages_; }
    page::EntryPage* activePage() const;
    int indexOf(const page::EntryPage& page) const;

    // Shows a page after the page shown allowed leaving it; false when it refused.
    bool showPage(page::EntryPage& page);
    // Shows a page without asking the page shown (a regatta was just opened or closed).
    void forcePage(page::EntryPage& page);

    // After a regatta was created or opened: every page prepares itself, then the first page (the
    // class page) is shown.
    void regattaOpened();
    void regattaClosed();
    // Before a command of the main window works on the tables: every page takes what the operator
    // typed and has not left yet.
    void takePendingEdits();

    // The page shown changed; the main window shows the commands of that page.
    std::function<void(const std::string& pageName)> OnPageShown;
    // A page is about to be asked whether it may be left, and a page is about to be entered.
    std::function<void(page::EntryPage& page)> OnPageLeaving;
    std::function<void(page::EntryPage& page)> OnPageEntering;

    // The operator chose another tab.
    void PageControlAChange();

private:
    void entered(page::EntryPage& page);

    std::vector<page::EntryPage*> pages_;
    bool switching_ = false;
};

} // namespace kw::entry
