/*
 * Lists the club table in a modal dialog for one person slot and passes the chosen abbreviation
 * and number to the club target. It also holds nearestLine, which both this list and the boat-type
 * list use for their starting line. fill keeps clubs_ parallel to the list lines. execute stores
 * the person slot and typed text, so "Neuer Club" and "Schließen" reuse them.
 */
#include "masterdata/TDlgClSuche.h"

#include "masterdata/TDialogClub.h"
#include "store/DataModule.h"
#include "store/TableRows.h"
#include "util/TextCase.h"

namespace kw::masterdata {

int nearestLine(const std::vector<std::string>& firstColumns, const std::string& typed) {
    if (typed.empty() || firstColumns.empty()) return firstColumns.empty() ? -1 : 0;
    const std::string wanted = util::lowerCase(typed);
    for (std::size_t i = 0; i < firstColumns.size(); ++i)
        if (util::lowerCase(firstColumns[i]).starts_with(wanted)) return int(i);
    // The comparison is by bytes of the lower-cased text, so this fallback lands next to the typed
    // text only when the list is in ascending order.
    for (std::size_t i = 0; i < firstColumns.size(); ++i)
        if (util::lowerCase(firstColumns[i]) > wanted) return int(i);
    return int(firstColumns.size()) - 1;
}

TDlgClSuche::TDlgClSuche(store::DataModule& dm, TDialogClub& newClub, ChoiceTargets& targets)
    : Page("TDlgClSuche"), dm_(dm), newClub_(newClub), targets_(targets) {
    setCaption("Segelclub suchen ...");
    add(LBoxClubs);
    add(BtnNeuerClub);
    add(BtnSchliessen);
    BtnNeuerClub.setCaption("Neuer Club");
    BtnSchliessen.setCaption("Schließen");
    LBoxClubs.OnDblClick = [this] { LBoxClubsClick(); };
    BtnNeuerClub.OnClick = [this] { BtnNeuerClubClick(); };
    BtnSchliessen.OnClick = [this] { BtnSchliessenClick(); };
}

void TDlgClSuche::fill(const std::string& typedClub) {
    clubs_.clear();
    std::vector<std::string> lines, firsts;
    store::TableRows rows(dm_.table(store::TableId::Clubs));
    if (rows.isOpen()) {
        for (store::RecordId id : rows.ids()) {
            const std::string club = rows.text(id, "Club");
            const std::string number = rows.text(id, "DSVNr");
            clubs_.emplace_back(club, number);
            firsts.push_back(club);
            lines.push_back(club + "\t" + number + "\t" + rows.text(id, "ClubName") + "\t" +
                            rows.text(id, "Bemerkung"));
        }
    }
    LBoxClubs.setItems(std::move(lines));
    LBoxClubs.setItemIndex(nearestLine(firsts, typedClub));
    // The lookup view shows every club again.
    if (dm_.view(store::ViewId::Cl).isOpen()) dm_.view(store::ViewId::Cl).setFiltered(false);
}

void TDlgClSuche::execute(int person, const std::string& typedClub) {
    person_ = person;
    typed_ = typedClub;
    chosen_ = false;
    fill(typedClub);
    LBoxClubs.setFocus();
    show();
    if (ShowModal) ShowModal();
}

void TDlgClSuche::LBoxClubsClick() {
    const int line = LBoxClubs.itemIndex();
    // Ignores a double click with no line chosen (-1) or an index beyond clubs_.
    if (line < 0 || line >= int(clubs_.size())) return;
    const auto& [club, number] = clubs_[std::size_t(line)];
    chosen_ = true;
    // With noDsvNumbers_ set, the number is passed as an empty string.
    if (targets_.club) targets_.club(person_, club, noDsvNumbers_ ? std::string() : number);
    close();
}

void TDlgClSuche::BtnNeuerClubClick() {
    // A stored new club closes this list with chosen_ set; otherwise the list is refilled with the
    // same typed text.
    if (newClub_.execute(person_, typed_)) {
        chosen_ = true;
        close();
        return;
    }
    fill(typed_);
}

void TDlgClSuche::BtnSchliessenClick() {
    // Closing without a choice empties the club and number of the slot given to execute.
    if (!chosen_ && targets_.club) targets_.club(person_, "", "");
    close();
}

} // namespace kw::masterdata
