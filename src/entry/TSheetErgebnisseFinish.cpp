// Finishing-order entry: the boats of the chosen classes without a result wait in the finish-order
// window; a click or a typed sail or bow number records the next finisher, which gets the next place
// of its class (place classes) or joins the shown list to take its stopped time (timed classes).

#include "entry/TSheetErgebnisse.h"
#include "platform/MessageBox.h"
#include "store/ClassParams.h"
#include "store/DataModule.h"
#include "store/NamedFilters.h"
#include "util/Padding.h"
#include "util/TextCase.h"

#include <algorithm>
#include <cstdlib>

namespace kw::entry {

// ---------------------------------------------------------------- modes

void TSheetErgebnisse::BtnZieleinlaufClick() {
    // The wish for finish-order mode is stored before the checks, so it is kept even when no race
    // is chosen or the mode is already on.
    finish_.setWanted(true);
    if (race_ == 0 || finish_.active()) return;
    enterFinishOrderMode(false);
}

void TSheetErgebnisse::BtnSeglerlisteClick() {
    // Outside finish-order mode the list command only withdraws the stored wish; there is nothing
    // to leave.
    if (!finish_.active()) {
        finish_.setWanted(false);
        return;
    }
    leaveFinishOrderMode(false);
}

// Closing the finish-order window leaves the mode with a reload, unlike the list command, which
// only renumbers.
void TSheetErgebnisse::finishOrderWindowEnd() {
    if (finish_.active()) leaveFinishOrderMode(true);
}

// The active flag is set before setFormForMode and orderAndNumber because both read it. With it
// set, orderAndNumber keeps the last place given and refreshes the shown list in finish-order
// form. If the store fails, nothing changes.
void TSheetErgebnisse::enterFinishOrderMode(bool) {
    if (!storeCurrent()) return;
    store::filterFinishOrderRange(segZE(), RaceEntries::kNoEntry, 0);
    zielEinlauf.refresh();
    zielEinlauf.showWindow();
    finish_.setActive(true);
    setFormForMode();
    orderAndNumber();
    EdSuchSNr.setFocus();
}

// "Ende" rebuilds the page from the result rows; the list-mode command only renumbers.
void TSheetErgebnisse::leaveFinishOrderMode(bool reload) {
    // Both flags are cleared before orderAndNumber, so that call resets the last place given of
    // all to 0 and refreshes the shown list in list form.
    if (!storeCurrent()) return;
    finish_.setWanted(false);
    finish_.setActive(false);
    zielEinlauf.hideWindow();
    setFormForMode();
    if (reload) entries_.load(race_);
    orderAndNumber();
}

// Numbers the entries in listOrder_. It then narrows the shown list to positions 1 through
// kLastShown + 1 and the candidate view to the candidate range. Entering and leaving the mode and
// deleting all results each end here.
void TSheetErgebnisse::orderAndNumber() {
    if (race_ == 0) return;
    finish_.numberEntries(listOrder_);
    if (!finish_.active()) params_.setLastPlaceGivenOfAll(0);
    store::filterPositionRange(seg(), 1, RaceEntries::kLastShown + 1);
    store::filterFinishOrderRange(segZE(), RaceEntries::kCandidate, 0);
    zielEinlauf.refresh();
    refreshShown(finish_.active());
    setFormForMode();
}

// ---------------------------------------------------------------- recording

// The recording and the refresh after it are two steps: a failed refresh leaves the boat recorded.
void TSheetErgebnisse::recordClickedBoat(const std::string& key) {
    // If recording throws, the guard shows kRecordClickError, refreshes both lists and stops, so
    // afterRecording runs only for a boat that was recorded.
    if (!finish_.active() || !storeCurrent()) return;
    const auto lists = [this] { refreshBothLists(true); };
    if (!guarded(
            kRecordClickError, [&] { finish_.record(key); }, lists))
        return;
    guarded(
        kRecordRefreshError, [this] { afterRecording(); }, lists);
}

// The candidates lose the recorded boat; it is the last, current entry of the shown list.
void TSheetErgebnisse::afterRecording() {
    zielEinlauf.refresh();
    refreshShown(true);
    updateListCommands();
}

// The boat is taken back only after a successful store and only from a shown list that is not
// empty. If takeBackLast reports false, both lists are left as they were.
void TSheetErgebnisse::BtnLetztesLoeschenClick() {
    if (!finish_.active()) return;
    // The last entry of the shown list loses its result and waits in the finish-order window again.
    if (!storeCurrent() || seg().isEmpty() || !finish_.takeBackLast()) return;
    zielEinlauf.refresh();
    refreshShown(true);
    updateListCommands();
    EdSuchSNr.setFocus();
}

// ---------------------------------------------------------------- search

void TSheetErgebnisse::EdSuchSNrChange() {
    // Any keystroke arms the search. EdSuchSNrExit then disarms it, so leaving the field again
    // without typing does not search twice.
    searchArmed_ = true;
}

void TSheetErgebnisse::EdSuchSNrExit() {
    if (!searchArmed_) return;
    searchArmed_ = false;
    if (util::trimBlanks(EdSuchSNr.text()).empty() || race_ == 0) return;
    runSearch();
}

std::vector<std::string> TSheetErgebnisse::matchingLines(store::View& list,
                                                         std::vector<std::string>& keys) const {
    // The typed text is trimmed and upper-cased, and each row's number is upper-cased too. For
    // example, " a12 " matches a sail number "A12". Each match adds one tab-separated line and, at
    // the same index, its SSNr key to keys. The caller clears keys first.
    const std::string wanted = util::upperCase(util::trimBlanks(EdSuchSNr.text()));
    const int fNumber = list.field(bowSearch_ ? "BugNr" : "SNr");
    auto text = [&](const store::Record& r, const char* f) {
        return store::valueText(r[std::size_t(list.field(f))]);
    };
    std::vector<std::string> lines;
    for (int row = 0; row < list.recordCount(); ++row) {
        const store::Record& r = list.recordAt(row);
        if (util::upperCase(store::valueText(r[std::size_t(fNumber)])) != wanted) continue;
        std::string line = bowSearch_ ? text(r, "BugNr") + "\t" : "";
        line += text(r, "Nat") + "\t" + text(r, "SNr") + "\t" + text(r, "PKl") + "\t";
        const int n = entries_.classNumber(text(r, "PKl"));
        if (several_ && store::ClassParams::isClassNumber(n)) line += params_.at(n).Name + "\t";
        lines.push_back(line);
        keys.push_back(text(r, "SSNr"));
    }
    return lines;
}

// An empty key never counts as found, so no lookup is made for it.
bool TSheetErgebnisse::findInShownList(const std::string& key) {
    return !key.empty() && seg().findKey({key});
}

// The choice box is hidden and emptied before each search. The bookmark lets either error path
// return to the row that was current. After a failure, finish-order mode refreshes both lists,
// while list mode only repaints the shown list.
void TSheetErgebnisse::runSearch() {
    if (!storeCurrent()) return;
    LBoxSuchSNr.setVisible(false);
    LBoxSuchSNr.setItems({});
    store::View& list = finish_.active() ? segZE() : seg();
    const store::Bookmark remembered = list.bookmark();
    const auto backToRemembered = [&list, &remembered] {
        if (list.isOpen() && remembered.valid) list.gotoBookmark(remembered);
    };
    if (finish_.active()) {
        guarded(
            kFinishSearchError, [&] { searchIn(list, remembered); },
            [&] {
                refreshBothLists(true);
                backToRemembered();
            });
    } else {
        guarded(
            kListSearchError, [&] { searchIn(list, remembered); },
            [&] {
                backToRemembered();
                showCurrent();
                gridChanged();
            });
    }
}

// Four outcomes follow. No match in finish-order mode looks in the shown list instead. No match in
// list mode returns to the bookmark. One match records the boat or moves to it. Several matches
// fill the choice box, and the choice is then made by LBoxSuchSNrDblClick.
void TSheetErgebnisse::searchIn(store::View& list, const store::Bookmark& remembered) {
    choiceKeys_.clear();
    const std::vector<std::string> lines = matchingLines(list, choiceKeys_);
    const std::string name = searchName();
    if (lines.empty() && finish_.active()) {
        beep();
        std::vector<std::string> shownKeys;
        matchingLines(seg(), shownKeys);
        // When the boat is not among the candidates, the last matching row of the shown list
        // becomes current, and a warning says that it already has results.
        if (!shownKeys.empty() && findInShownList(shownKeys.back())) {
            showCurrent();
            messages_.warning("Diese " + name + " wurde im Hauptfenster gefunden und " +
                              "hat bereits Ergebnisse!");
        } else {
            messages_.error("Diese " + name + " wurde  w e d e r  im Zieleinlauf-Fenster " +
                            " n o c h  im Hauptfenster gefunden!");
        }
        EdSuchSNr.setText("");
    } else if (lines.empty()) {
        list.gotoBookmark(remembered);
        beep();
        messages_.error("Diese " + name + " wurde in der ausgewählten Klasse " + " n i c h t  gefunden!");
        EdSuchSNr.setText("");
        EdSuchSNr.setFocus();
        return;
    } else if (lines.size() == 1) {
        EdSuchSNr.setText("");
        if (finish_.active()) {
            finish_.record(choiceKeys_.front());
            afterRecording();
        } else {
            seg().findKey({choiceKeys_.front()});
            showCurrent();
        }
    } else {
        list.gotoBookmark(remembered);
        LBoxSuchSNr.setItems(lines);
        LBoxSuchSNr.setItemIndex(0);
        LBoxSuchSNr.setVisible(true);
        beep();
        LBoxSuchSNr.setFocus();
        return;
    }
    updateListCommands();
    focusAfterSearch();
}

// The next keystroke: the stopped time of a timed boat, the place of a boat typed along the list, or
// the next sail number.
void TSheetErgebnisse::focusAfterSearch() {
    // While the choice box is open, the focus stays in it.
    if (LBoxSuchSNr.visible()) return;
    if (finish_.active()) {
        (EdZielZeit.visible() && EdZielZeit.enabled() ? EdZielZeit : EdSuchSNr).setFocus();
        return;
    }
    const store::ClassParam* p = currentClass();
    if (!p)
        EdSuchSNr.setFocus();
    else if (p->ranksByPlace())
        EdRang.setFocus();
    else if (p->hasIndividualStart())
        EdStartZt.setFocus();
    else
        EdZielZeit.setFocus();
}

void TSheetErgebnisse::LBoxSuchSNrDblClick() {
    // choiceKeys_ runs parallel to the box lines. An index of -1 or one past its end only returns
    // the focus to the search field.
    const int index = LBoxSuchSNr.itemIndex();
    LBoxSuchSNr.setVisible(false);
    EdSuchSNr.setText("");
    if (index < 0 || index >= static_cast<int>(choiceKeys_.size())) {
        EdSuchSNr.setFocus();
        return;
    }
    const std::string key = choiceKeys_[static_cast<std::size_t>(index)];
    guarded(
        kChoiceLineError,
        [&] {
            if (finish_.active()) {
                finish_.record(key);
                afterRecording();
            } else {
                seg().findKey({key});
                showCurrent();
            }
        },
        [this] { refreshBothLists(true); });
    focusAfterSearch();
}

void TSheetErgebnisse::LBoxSuchSNrEscape() {
    // Setting the index to -1 makes a later double-click take the out-of-range branch.
    LBoxSuchSNr.setItemIndex(-1);
    LBoxSuchSNr.setVisible(false);
    EdSuchSNr.setText("");
    EdSuchSNr.setFocus();
}

void TSheetErgebnisse::EdSuchSNrDblClick() {
    // Without the bow-number option, the search always uses sail numbers. With it, answering Yes
    // chooses sail numbers and any other answer chooses bow numbers. The label then shows which
    // field is searched.
    if (!bowOption_) {
        messages_.warning(
            "Hier können Sie Segelnummern zur Ergebniseingabe suchen.\rWenn Sie die Ergebniseingabe nach "
            "Bugnummern vornehmen möchten,\rdann müssen Sie unter \"Optionen\" die Verwendung von "
            "Bugnummern aktivieren.");
        bowSearch_ = false;
    } else {
        bowSearch_ =
            messages_.confirm("Unter \"Optionen\" ist die Verwendung von Bugnummern aktiviert.\rMöchten Sie "
                              "trotzdem die Ergebniseingabe nach Segelnummern vornehmen?") !=
            platform::Answer::Yes;
    }
    LblSuchSNr.setCaption(bowSearch_ ? "S&uche Bug-Nr" : "S&uche Seg-Nr");
}

} // namespace kw::entry
