/*
 * Holds the entry pages behind a tab control, with a page's index in pages_ used as its tab index.
 * Leaving a page asks it through leavePage() and may be refused. Every entered page goes through
 * the entering hook, pageEntered() and the shown hook. switching_ ignores the change events the
 * code raises itself when it sets the active tab.
 */
#include "entry/TFormA.h"

namespace kw::entry {

TFormA::TFormA() : Page("TFormA") {
    add(PageControlA);
    show();
    PageControlA.OnChange = [this] { PageControlAChange(); };
}

void TFormA::addPage(page::EntryPage& page) {
    pages_.push_back(&page);
    page.show();
    page.setEnabled(false); // until a regatta is open
}

page::EntryPage* TFormA::activePage() const {
    const int index = PageControlA.activePage();
    // A tab index of -1 or one beyond the added pages gives nullptr.
    return index >= 0 && index < int(pages_.size()) ? pages_[std::size_t(index)] : nullptr;
}

int TFormA::indexOf(const page::EntryPage& page) const {
    for (std::size_t i = 0; i < pages_.size(); ++i)
        if (pages_[i] == &page) return int(i);
    return -1;
}

void TFormA::PageControlAChange() {
    // setActivePage() below raises OnChange again, and this flag makes those calls return at once.
    if (switching_) return;
    const int left = PageControlA.previousPage();
    const int wanted = PageControlA.activePage();
    if (left >= 0 && left < int(pages_.size()) && left != wanted) {
        // The tab already shows the new page; it goes back while the left page decides.
        switching_ = true;
        PageControlA.setActivePage(left);
        if (OnPageLeaving) OnPageLeaving(*pages_[std::size_t(left)]);
        const bool mayLeave = pages_[std::size_t(left)]->leavePage();
        // On refusal the tab stays on the left page and nothing is entered.
        if (mayLeave) PageControlA.setActivePage(wanted);
        switching_ = false;
        if (!mayLeave) return;
    }
    // This is also reached when there was no valid previous page, for example on the first change.
    if (page::EntryPage* page = activePage()) entered(*page);
}

bool TFormA::showPage(page::EntryPage& page) {
    page::EntryPage* shown = activePage();
    if (shown == &page) return true;
    if (shown && OnPageLeaving) OnPageLeaving(*shown);
    // If the shown page refuses to be left, it stays shown and false is returned.
    if (shown && !shown->leavePage()) return false;
    forcePage(page);
    return true;
}

void TFormA::forcePage(page::EntryPage& page) {
    const int index = indexOf(page);
    // A page that was never added is ignored.
    if (index < 0) return;
    switching_ = true;
    PageControlA.setActivePage(index);
    switching_ = false;
    entered(page);
}

void TFormA::entered(page::EntryPage& page) {
    if (OnPageEntering) OnPageEntering(page);
    page.pageEntered();
    if (OnPageShown) OnPageShown(page.name());
}

void TFormA::regattaOpened() {
    for (page::EntryPage* page : pages_) {
        page->setEnabled(true);
        page->regattaOpened();
    }
    // The first page is forced, so the page shown before is not asked to leave.
    if (!pages_.empty()) forcePage(*pages_.front());
}

void TFormA::takePendingEdits() {
    // Disabled pages are skipped.
    for (page::EntryPage* page : pages_)
        if (page->enabled()) page->takePendingEdits();
}

void TFormA::regattaClosed() {
    for (page::EntryPage* page : pages_) {
        page->regattaClosed();
        page->setEnabled(false);
    }
    setCaption("");
}

} // namespace kw::entry
