/*
 * Checks a boat-type record before it is stored. beforeEdit remembers the name, yardstick and
 * other fields as they were, and beforeInsert clears that memory and marks the record new.
 * beforePost compares the record with that memory, and only for a new record or a changed name or
 * yardstick does it run the key check under error number 555.
 */
#include "store/BoatTypeRules.h"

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
constexpr int kBoatTypeStoreError = 555;
}

bool BoatTypeRules::beforeEdit(View& boote) {
    // The name is kept in upper case, so a change of case alone does not count as a change in
    // beforePost.
    context_.memory.boote = {util::upperCase(boote.asText("Boot")), boote.asInt("Yst"), boote.asText("AB"),
                             boote.asText("Def"), util::upperCase(boote.asText("Kategorie"))};
    isNew_ = false;
    return true;
}

bool BoatTypeRules::beforeInsert(View&) {
    context_.memory.boote = BoatTypeMemory{};
    isNew_ = true;
    context_.pages().startNewMasterRecord();
    return true;
}

bool BoatTypeRules::beforePost(View& boote) {
    // "X" passes as well as "x", because the field is lowered first.
    const std::string active = util::lowerCase(boote.asText("Aktiv"));
    if (!active.empty() && active != "x") {
        context_.messages.error(activeMessage());
        return false;
    }
    const BoatTypeMemory& memory = context_.memory.boote;
    const bool changed = isNew_ || boote.state() == ViewState::Insert ||
                         util::upperCase(boote.asText("Boot")) != memory.boat ||
                         boote.asInt("Yst") != memory.yardstick;
    if (!changed) return true;
    bool accepted = false;
    // The record is posted only when the guarded run completes and the check accepted it.
    const bool ran = util::runGuarded(context_.errors, context_.messages, [&] {
        util::ErrorContext::Step step(context_.errors, kBoatTypeStoreError);
        accepted = checkAndBuildKey(boote);
    });
    return ran && accepted;
}

bool BoatTypeRules::checkAndBuildKey(View& boote) {
    const std::string name = boote.asText("Boot");
    const int yardstick = boote.asInt("Yst");
    if (name.empty()) {
        context_.messages.warning(emptyNameMessage());
        return false;
    }
    if (yardstick == 0) {
        context_.messages.warning(noYardstickMessage());
        return false;
    }
    // Zero is caught first with its own warning; otherwise only 10 to 999 pass, so 9 and 1000 are
    // refused.
    if (yardstick < 10 || yardstick >= 1000) {
        context_.messages.error(yardstickRangeMessage());
        return false;
    }
    boote.setText("Ystick", std::to_string(yardstick));
    TableRows rows(context_.dm.table(TableId::Boote));
    std::vector<int> suffixes;
    // Collects the suffixes of the stored rows whose name equals this one exactly; the new
    // BootIndex is built from the name and the first suffix not among them.
    for (RecordId id : rows.ids())
        if (rows.text(id, "Boot") == name) suffixes.push_back(indexSuffix(rows.text(id, "BootIndex")));
    boote.setText("BootIndex", bootIndex(name, firstFreeSuffix(suffixes)));
    return true;
}

std::string BoatTypeRules::activeMessage() {
    return "Bitte ein \"x\" eingeben, um diesen Bootstyp zu aktivieren\roder Leereingabe, um diesen Bootstyp "
           "zu deaktivieren!";
}

std::string BoatTypeRules::emptyNameMessage() {
    return "Bitte einen Bootstyp eingeben!\rDies Feld darf nicht leer bleiben!";
}

std::string BoatTypeRules::noYardstickMessage() {
    return "Bitte eine Yardstickzahl eingeben.\rOhne diese Angabe macht das Speichern keinen Sinn!";
}

std::string BoatTypeRules::yardstickRangeMessage() {
    return "Bitte die Yardstickzahl als zwei- oder dreistelligen Wert eingeben!";
}

} // namespace kw::store
