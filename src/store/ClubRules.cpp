/*
 * Guards the club file. beforeEdit stores the upper-cased abbreviation and the number as they
 * were. beforePost compares against that memory and isNew_, and only for a real change runs
 * checkAndBuildKey under error number 505. That check refuses an empty abbreviation and an exact
 * duplicate of abbreviation plus number, and otherwise writes a new ClubIndex.
 */
#include "store/ClubRules.h"

#include "platform/MessageBox.h"
#include "store/DataModule.h"
#include "store/Keys.h"
#include "store/RuleContext.h"
#include "store/TableRows.h"
#include "util/ErrorContext.h"
#include "util/ErrorNumberBox.h"
#include "util/TextCase.h"

#include <vector>

namespace kw::store {

namespace {
constexpr int kClubStoreError = 505;
}

bool ClubRules::beforeEdit(View& clubs) {
    // The number is stored as typed and is upper-cased only when compared in beforePost.
    context_.memory.clubs = {util::upperCase(clubs.asText("Club")), clubs.asText("DSVNr")};
    isNew_ = false;
    return true;
}

bool ClubRules::beforeInsert(View&) {
    context_.memory.clubs = ClubMemory{};
    isNew_ = true;
    context_.pages().startNewMasterRecord();
    return true;
}

bool ClubRules::beforePost(View& clubs) {
    const ClubMemory& memory = context_.memory.clubs;
    // Case differences alone do not count as a change, so such an edit is stored without a
    // duplicate scan.
    const bool changed = isNew_ || clubs.state() == ViewState::Insert ||
                         util::upperCase(clubs.asText("Club")) != memory.club ||
                         util::upperCase(clubs.asText("DSVNr")) != util::upperCase(memory.dsvNumber);
    if (!changed) return true;
    bool accepted = false;
    // The post goes ahead only when the guarded run completed and the check accepted.
    const bool ran = util::runGuarded(context_.errors, context_.messages, [&] {
        util::ErrorContext::Step step(context_.errors, kClubStoreError);
        accepted = checkAndBuildKey(clubs);
    });
    return ran && accepted;
}

bool ClubRules::checkAndBuildKey(View& clubs) {
    const std::string abbreviation = clubs.asText("Club");
    const std::string number = clubs.asText("DSVNr");
    if (abbreviation.empty()) {
        context_.messages.warning(emptyAbbreviationMessage());
        return false;
    }
    TableRows rows(context_.dm.table(TableId::Clubs));
    std::vector<int> suffixes;
    for (RecordId id : rows.ids()) {
        // Matching here is exact, case included, unlike the change test in beforePost.
        if (rows.text(id, "Club") != abbreviation) continue;
        if (rows.text(id, "DSVNr") == number) {
            context_.pages().clubGridToEditMode();
            context_.messages.warning(duplicateMessage(abbreviation, number));
            return false;
        }
        // An edited club's own stored record is among these, so when only its number changed, its
        // old suffix is avoided and the club gets a different key.
        suffixes.push_back(indexSuffix(rows.text(id, "ClubIndex")));
    }
    clubs.setText("ClubIndex", clubIndex(abbreviation, firstFreeSuffix(suffixes)));
    return true;
}

void ClubRules::afterPost(View&) {
    // Clears isNew_ so a later edit of the record is judged against the beforeEdit memory.
    isNew_ = false;
    context_.pages().clubsChanged();
}

std::string ClubRules::emptyAbbreviationMessage() {
    return "Bitte eine Club-Abkürzung eingeben!\rDies Feld darf nicht leer bleiben!";
}

std::string ClubRules::duplicateMessage(const std::string& abbreviation, const std::string& number) {
    return "Die Clubabkürzung \"" + abbreviation + "\" mit der DSV-Nr \"" + number + "\"" + "\r" +
           "existiert bereits!" + "\r" + "Eine doppelte Speicherung ist  n i c h t  möglich.";
}

} // namespace kw::store
