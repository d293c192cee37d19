/*
 * Enforces the record rules of view Wf through hooks that RecordRules wires to the view's events.
 * beforeEdit and beforeDelete remember the record's KlWf in context memory, and beforeInsert
 * clears it. buildKey, storeKey and afterDelete use that memory to tell the record's own key from
 * a clashing one. keys_ is filled from table Wf before the first check, and skipChecks() bypasses
 * every check.
 */
#include "store/ProtocolRules.h"

#include "platform/MessageBox.h"
#include "store/Keys.h"
#include "store/RuleContext.h"
#include "util/DateText.h"
#include "util/DecimalText.h"
#include "util/InputChecks.h"
#include "util/IntegerText.h"
#include "util/Padding.h"
#include "util/TimeText.h"

namespace kw::store {

namespace {

// Yields 0 for text that isn't an integer or that lies outside 0 to 99: "7" gives 7, while "120"
// and "x" give 0.
int numberOf(const std::string& text) {
    const auto n = util::parseInteger(text);
    return n && *n >= 0 && *n < 100 ? static_cast<int>(*n) : 0;
}

bool isValidRaceStatus(const std::string& status) {
    return !status.empty() && (status[0] == 'G' || status[0] == 'V' || status[0] == 'K');
}

bool isAbandonedKey(const std::string& key) {
    return key.size() == 6 && key[4] == 'A';
}

bool startsWithDigit(const std::string& text) {
    return !text.empty() && text[0] >= '0' && text[0] <= '9';
}

} // namespace

ProtocolRules::ProtocolRules(RuleContext& context) : context_(context), timeCheck_(context.messages) {}

bool ProtocolRules::beforeEdit(View& wf) {
    context_.memory.wf.key = wf.asText("KlWf");
    return true;
}

bool ProtocolRules::beforeDelete(View& wf) {
    return beforeEdit(wf);
}

bool ProtocolRules::beforeInsert(View&) {
    context_.memory.wf.key.clear();
    return true;
}

// When skipChecks() holds, the post passes with no key built, and afterPost then adds the record's
// KlWf to keys_ as it stands.
bool ProtocolRules::beforePost(View& wf) {
    if (context_.skipChecks()) return true;
    keys_.ensureFilled(context_.dm.table(TableId::Wf));
    // A positive class from the protocol page overrides KlNr, so the key is built with that class.
    if (const int pageClass = context_.pages().protocolPageClass(); pageClass > 0)
        wf.setText("KlNr", std::to_string(pageClass));
    if (util::isBlank(wf.asText("WfNr"))) {
        context_.messages.error(noRaceNumberMessage());
        context_.pages().focusRaceNumberField();
        return false;
    }
    if (util::isBlank(wf.asText("WfArt"))) {
        context_.messages.error(noStatusMessage());
        return false;
    }
    const std::optional<std::string> key = buildKey(wf);
    // buildKey has already shown its error when it yields nothing. Either failure rejects the post
    // before KlWf or keys_ change.
    if (!key || !computeMeanSpeed(wf)) return false;
    postingNew_ = wf.state() == ViewState::Insert;
    storeKey(wf, *key);
    return true;
}

// For status G, V or K the key is prefix + that letter + "1". It is refused when prefix+"G1", "V1"
// or "K1" is in keys_, unless the remembered key is one of those three. Example: with PG1 in
// keys_, a new record with status V is refused, while editing the PG1 record to status K yields
// PK1.
std::optional<std::string> ProtocolRules::buildKey(View& wf) {
    const int classNumber = numberOf(wf.asText("KlNr"));
    const std::string raceText = wf.asText("WfNr");
    const int race = numberOf(raceText);
    const std::string status = wf.asText("WfArt");
    const std::string prefix = klWfPrefix(classNumber, race);
    const std::string& remembered = context_.memory.wf.key;
    if (isValidRaceStatus(status)) {
        bool rememberedValid = false, taken = false;
        for (const char* suffix : {"G1", "V1", "K1"}) {
            rememberedValid = rememberedValid || remembered == prefix + suffix;
            taken = taken || keys_.contains(prefix + suffix);
        }
        if (!rememberedValid && taken) {
            context_.messages.error(raceExistsMessage(raceText));
            return std::nullopt;
        }
        return prefix + status[0] + "1";
    }
    // For any other status, a remembered key with 'A' at index 4 is kept when its first four
    // characters equal the prefix, so an edited record keeps its key. Otherwise klWfKey picks from
    // keys_, and getting no key is reported with noAttemptLeftMessage.
    if (isAbandonedKey(remembered) && remembered.compare(0, 4, prefix) == 0) return remembered;
    auto key = klWfKey(classNumber, race, status, keys_.keys());
    if (!key) context_.messages.error(noAttemptLeftMessage(raceText));
    return key;
}

// An edit that keeps its key changes nothing, and one that changes it takes the old key out of
// keys_ first. An insert only adds.
void ProtocolRules::storeKey(View& wf, const std::string& key) {
    const std::string& remembered = context_.memory.wf.key;
    const bool isNew = wf.state() == ViewState::Insert;
    if (!isNew && key == remembered) return;
    if (!isNew) keys_.remove(remembered);
    if (isAbandonedKey(key)) {
        wf.setNull("SegGezeitet");
        wf.setNull("PkDnf");
        wf.setNull("PkDna");
    }
    wf.setText("KlWf", key);
    keys_.add(key);
}

// Missing or unreadable inputs only null MGeschw. The post is refused only when the finish is not
// at least one minute after the start, both read as times of one day. Example: 10:15 to 11:45 is
// 90 minutes, and BahnLaenge 6 gives 6 / 90 * 60 = 4.0 per hour.
bool ProtocolRules::computeMeanSpeed(View& wf) {
    const std::string start = wf.asText("WfStart"), finish = wf.asText("ZielErster");
    const std::string length = wf.asText("BahnLaenge");
    const util::TimeReading s = util::readHourMinuteText(start), f = util::readHourMinuteText(finish);
    if (!startsWithDigit(start) || !startsWithDigit(finish) || util::isBlank(length) || !s.ok() || !f.ok()) {
        wf.setNull("MGeschw");
        return true;
    }
    const int minutes = (f.parts.hours * 60 + f.parts.minutes) - (s.parts.hours * 60 + s.parts.minutes);
    if (minutes < 1) {
        context_.messages.error(finishBeforeStartMessage());
        wf.setNull("MGeschw");
        return false;
    }
    util::InputChecks checks(context_.messages);
    const std::optional<double> miles = checks.decimalValue(length, util::DecimalKind::Stored);
    if (!miles) {
        wf.setNull("MGeschw");
        return true;
    }
    wf.setText("MGeschw", util::fixedPointText(*miles / minutes * 60.0, 15, 1));
    return true;
}

void ProtocolRules::afterPost(View& wf) {
    // The program's own stores (imports) build no key here, but the list must know theirs.
    if (context_.skipChecks()) {
        keys_.add(wf.asText("KlWf"));
        return;
    }
    context_.pages().protocolStored(wf, postingNew_);
}

// Relies on beforeDelete having remembered the deleted record's KlWf. The memory is cleared so a
// later post does not see it.
void ProtocolRules::afterDelete(View&) {
    keys_.remove(context_.memory.wf.key);
    context_.memory.wf.key.clear();
}

void ProtocolRules::afterScroll(View& wf) {
    context_.pages().protocolRecordShown(wf);
}

// Only WfStart, WfEnde and Reserve get the time check and StartDatum the date check; other fields
// pass.
bool ProtocolRules::fieldChange(View& wf, int field) {
    const std::string& name = wf.layout().field(field).name;
    if (name == "WfStart" || name == "WfEnde" || name == "Reserve") return timeFieldChanged(wf, field);
    if (name == "StartDatum") return dateFieldChanged(wf, field);
    return true;
}

// Text that util::isEmptyTimeText counts as empty is stored as null unless it is already an empty
// string. Other text goes through timeCheck_, and a rejected value is nulled and the change
// refused.
bool ProtocolRules::timeFieldChanged(View& wf, int field) {
    const std::string value = wf.asText(field);
    if (util::isEmptyTimeText(value)) {
        if (!value.empty()) wf.setNull(field);
        return true;
    }
    if (timeCheck_.accept(value)) return true;
    wf.setNull(field);
    return false;
}

bool ProtocolRules::dateFieldChanged(View& wf, int field) {
    const std::string value = wf.asText(field);
    const util::DateReading date = util::readDateText(value);
    if (date.status == util::DateTextStatus::Empty) {
        if (!value.empty()) wf.setNull(field);
        return true;
    }
    if (date.ok()) return true;
    context_.messages.warning(date.status == util::DateTextStatus::NotDigits ? dateDigitsMessage(value)
                                                                             : dateRangeMessage(value));
    wf.setNull(field);
    return false;
}

std::string ProtocolRules::noRaceNumberMessage() {
    return "Es wurde keine Wettfahrtnummer eingegeben!\rDies Feld darf nicht leer bleiben!";
}

std::string ProtocolRules::noStatusMessage() {
    return "Der Wettfahrt-Status wurde nicht eingegeben!\rBitte \"Gültige Wf\" oder \"Abgebrochen\" "
           "eingeben, "
           "\rwenn die Wettfahrt abgebrochen wurde!";
}

std::string ProtocolRules::raceExistsMessage(const std::string& raceNumber) {
    return "Für die Wettfahrt  " + raceNumber + "  ist bereits ein Protokoll vorhanden!";
}

std::string ProtocolRules::noAttemptLeftMessage(const std::string& raceNumber) {
    return "Für die Wettfahrt  " + raceNumber + "  sind bereits neun abgebrochene Versuche vorhanden!";
}

std::string ProtocolRules::finishBeforeStartMessage() {
    return "Die eingegebene Zielzeit des ersten Seglers ist kleiner als die Startzeit der Wettfahrt!";
}

std::string ProtocolRules::dateDigitsMessage(const std::string& value) {
    return "Der eingegebene Wert \"" + value + "\" ist kein " + "gültiges Datum!" + "\r" +
           "Bitte Tag, Monat und Jahr jeweils zweistellig eingegeben!";
}

std::string ProtocolRules::dateRangeMessage(const std::string& value) {
    return "Der eingegebene Wert \"" + value + "\" ist kein " + "gültiges Datum!" + "\r" +
           "Gültiges Format:  Tag = 01-31, Monat = 01-12 und Jahr = 00-99!";
}

} // namespace kw::store
