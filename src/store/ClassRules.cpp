/*
 * Carries the class table's record rules, which share the remembered number in
 * context_.memory.klassen. beforeEdit remembers the number the record had. beforePost runs
 * ClassNumberCheck when the number is empty or changed, and frees the old slot of a renumbered
 * class. afterPost, afterDelete and afterCancel bring the class parameters in line, and the
 * remembered number goes back to kNoClassNumber after each post or cancel.
 */
#include "store/ClassRules.h"

#include "platform/MessageBox.h"
#include "store/ClassNumberCheck.h"
#include "store/ClassParams.h"
#include "store/ClassParamsRebuild.h"
#include "store/EntryClasses.h"
#include "store/RuleContext.h"
#include "util/Repeated.h"

namespace kw::store {

ClassRules::ClassRules(RuleContext& context, ClassNumberCheck& check, ClassParamsRebuild& rebuild)
    : context_(context), check_(check), rebuild_(rebuild) {}

std::string ClassRules::classNumberText(View& klassen) const {
    // The page's field text wins over the view value, because the typed number may not be in the
    // record yet.
    if (auto text = context_.pages().classNumberFieldText()) return *text;
    return klassen.asText("KlNr");
}

bool ClassRules::classNumberPending(View& klassen) const {
    // An empty number, a changed page field or a changed KlNr field each require the check.
    return classNumberText(klassen).empty() || context_.pages().classNumberFieldModified() ||
           klassen.isFieldModified("KlNr");
}

bool ClassRules::beforeEdit(View& klassen) {
    // A stored number that classNumberOf rejects is remembered as 0.
    context_.memory.klassen.number = ClassNumberCheck::classNumberOf(classNumberText(klassen));
    context_.pages().clearClassNumberFieldModified();
    return true;
}

bool ClassRules::beforeInsert(View&) {
    context_.memory.klassen.number = kNoClassNumber;
    context_.pages().focusClassNumberField();
    return true;
}

bool ClassRules::beforePost(View& klassen) {
    // With checks skipped, nothing below runs either: no renumbered slot is cleared, and a new
    // record gets no ZtVersatz or StartZeit texts.
    if (context_.skipChecks()) return true;
    ClassMemory& memory = context_.memory.klassen;
    if (classNumberPending(klassen)) {
        if (!check_.accept(klassen, classNumberText(klassen), memory)) {
            context_.pages().focusClassNumberField();
            return false;
        }
        // accept leaves the accepted number in memory; writing it into KlNr makes the record match
        // the typed text.
        if (klassen.asInt("KlNr") != memory.number) klassen.setInt("KlNr", memory.number);
    }
    const int number = klassen.asInt("KlNr");
    // A renumbered class gives up its old slot, so the old number no longer counts as defined
    // before the next rebuild.
    if (klassen.state() == ViewState::Edit && number != memory.number &&
        ClassParams::isClassNumber(memory.number))
        context_.params.clearSlot(memory.number);
    if (klassen.state() == ViewState::Insert) {
        klassen.setText("ZtVersatz", util::repeated("0", 24));
        klassen.setText("StartZeit", util::repeated("00:00:00", 15));
    }
    return true;
}

void ClassRules::afterPost(View& klassen) {
    const int number = klassen.asInt("KlNr");
    if (ClassParams::isClassNumber(number)) {
        ClassParam& slot = context_.params.at(number);
        // Only these three fields are filled at once; the other copied settings wait for the next
        // rebuild.
        slot.Defined = true;
        slot.ClassKind = classKindOf(klassen.asText("Kl_Art"));
        slot.Kangaroo = isKangarooStart(klassen.asText("W_Art"));
    }
    context_.memory.klassen.number = kNoClassNumber;
}

bool ClassRules::beforeDelete(View& klassen) {
    const int number = klassen.asInt("KlNr");
    // Refused while any Segler record has the class, so deletedNumber_ is set only for a delete
    // that goes ahead.
    if (EntryClasses(context_.dm.table(TableId::Segler)).anyEntryIn(number)) {
        context_.messages.error(deleteRefusedMessage());
        return false;
    }
    deletedNumber_ = number;
    return true;
}

void ClassRules::afterDelete(View&) {
    // The number comes from beforeDelete rather than from the view, and is reset afterwards.
    if (ClassParams::isClassNumber(deletedNumber_)) context_.params.clearSlot(deletedNumber_);
    deletedNumber_ = 0;
}

void ClassRules::afterCancel(View&) {
    // A cancel follows a refusal or an abandoned edit, so the parameters are rebuilt from the
    // stored records.
    rebuild_.rebuild();
    context_.memory.klassen.number = kNoClassNumber;
}

std::string ClassRules::deleteRefusedMessage() {
    return "Der zu löschenden Klasse sind noch Segler zugeordnet!\rBitte ordnen Sie die Segler anderen "
           "Klassen zu, "
           "oder löschen Sie die Segler!\rDanach können Sie die leere Klasse löschen!";
}

} // namespace kw::store
