/*
 * Guards the number of a class record. Only 1 to 15 is taken, a number another class holds is
 * refused, and a class that still has entries keeps its number. An accepted change moves the
 * Defined mark in ClassParams from the old number to the new one. A record whose start times or
 * scored-race fields are short gets the defaults of a new class, and each refusal shows its
 * message and cancels the record.
 */
#include "store/ClassNumberCheck.h"

#include "platform/MessageBox.h"
#include "store/ClassParams.h"
#include "store/DataModule.h"
#include "store/EntryClasses.h"
#include "util/Repeated.h"
#include "util/Utf8.h"

#include <string>

namespace kw::store {

ClassNumberCheck::ClassNumberCheck(DataModule& dm, ClassParams& params, platform::MessageBox& messages)
    : dm_(dm), params_(params), messages_(messages) {}

int ClassNumberCheck::classNumberOf(std::string_view text) {
    // "7" gives 7 and "12" gives 12, while "0", "16", "07" and " 3" all give 0.
    if (text.size() == 1 && text[0] >= '1' && text[0] <= '9') return text[0] - '0';
    if (text.size() == 2 && text[0] == '1' && text[1] >= '0' && text[1] <= '5') return 10 + (text[1] - '0');
    return 0;
}

bool ClassNumberCheck::accept(View& klassen, std::string_view fieldText, ClassMemory& memory) {
    const int number = classNumberOf(fieldText);
    if (number == 0) return refuse(klassen, invalidNumberMessage());
    // Keeping the number the record already has is no change and needs no further check.
    if (number == memory.number) return true;
    if (params_.at(number).Defined) return refuse(klassen, existsMessage(number));
    const int previous = memory.number;
    const bool hadNumber = ClassParams::isClassNumber(previous);
    // The entry check and the release of the old number happen only when the memory holds a valid
    // class number.
    if (hadNumber && classHasEntries(previous)) return refuse(klassen, oldNumberHasEntriesMessage());

    params_.setDefined(number, true);
    if (hadNumber) params_.setDefined(previous, false);
    memory.number = number;
    // Filled fields are 120 characters of start times (15 × "00:00:00") and 15 scored-race marks,
    // as written by fillNewClassDefaults, so a renumbered class keeps its settings.
    if (util::characterCount(klassen.asText("StartZeit")) < 120 ||
        util::characterCount(klassen.asText("Gewert_Wf")) < 15)
        fillNewClassDefaults(klassen);
    return true;
}

bool ClassNumberCheck::classHasEntries(int number) const {
    return EntryClasses(dm_.table(TableId::Segler)).anyEntryIn(number);
}

bool ClassNumberCheck::refuse(View& klassen, const std::string& message) {
    messages_.error(message);
    // The record's edit is cancelled so that the refused number is not left in it.
    klassen.cancel();
    return false;
}

void ClassNumberCheck::fillNewClassDefaults(View& klassen) {
    klassen.setText("Wert_Art", textOf(ScoringKind::Class));
    klassen.setText("W_Art", "Klassen-Wertung");
    klassen.setText("Erg_Art", textOf(ResultKind::Place));
    klassen.setText("E_Art", "Rangplatz");
    klassen.setText("Pkt_System", "LPS");
    klassen.setBool("RL_Wert", false);
    klassen.setText("Msch_St", "2");
    klassen.setBool("Jahrgang", false);
    klassen.setText("Kl_Art", textOf(ClassKind::Primary));
    klassen.setBool("GR_Wert", false);
    klassen.setBool("MO-F", false);
    klassen.setInt("Anz_Segler", 0);
    klassen.setText("ZtVersatz", util::repeated("0", 30));
    klassen.setText("Gewert_Wf", util::repeated("0", 15));
    klassen.setText("StartZeit", util::repeated("00:00:00", 15));
    klassen.setInt("Anz_Strei", 0);
    klassen.setBool("PrimWert", true);
    klassen.setInt("Erg_Status", 0);
    klassen.setInt("DrProtokoll", 1);
    klassen.setInt("WeDetails", 0);
}

std::string ClassNumberCheck::invalidNumberMessage() {
    return "Eine ungültige Klassen-Nr. wurde eingegeben! \rGültige Klassennummern sind 1 bis 15";
}

std::string ClassNumberCheck::existsMessage(int number) {
    return "Klassen-Nr " + std::to_string(number) + " ist schon vorhanden!";
}

std::string ClassNumberCheck::oldNumberHasEntriesMessage() {
    return "Der bisherigen Klassenummer sind noch Segler zugeordnet!\rBitte ordnen Sie die Segler anderen "
           "Klassen zu, oder löschen Sie die Segler!\rDanach können Sie die Nummer der leeren Klasse ändern!";
}

} // namespace kw::store
