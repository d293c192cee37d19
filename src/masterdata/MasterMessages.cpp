/*
 * Builds the German message texts of the master-file commands. Lines are separated by carriage
 * returns and file names are wrapped in double quotes, and most texts take the kind's wording from
 * infoOf. For an automatic open, the texts end with the hint to use the open dialog.
 */
#include "masterdata/MasterMessages.h"

namespace kw::masterdata::master_messages {

namespace {
std::string quoted(const std::string& name) {
    return "\"" + name + "\"";
}
std::string useOpenDialog(MasterKind kind) {
    return std::string("Bitte öffnen Sie die gewünschte ") + infoOf(kind).word + " mit dem Öffnen-Dialog.";
}
} // namespace

std::string wrongFormat(MasterKind kind, const std::string& name, bool automatic) {
    // Only the sailor master spells the opening "Datei-Format" with a hyphen; the club and boat
    // texts use "Dateiformat".
    const char* start = kind == MasterKind::Stamm ? "Das Datei-Format von\r" : "Das Dateiformat von\r";
    std::string text =
        start + quoted(name) + "\r" + "entspricht  n i c h t  dem Format einer " + infoOf(kind).word + " !";
    if (automatic) text += "\r" + useOpenDialog(kind);
    return text;
}

std::string notFound(MasterKind kind, const std::string& name, bool automatic) {
    std::string text =
        std::string("Die ") + infoOf(kind).word + "\r" + quoted(name) + "\r" + "wurde  n i c h t  gefunden!";
    if (automatic) text += "\r" + useOpenDialog(kind);
    return text;
}

std::string openFailed(MasterKind kind, int number, const std::string& name, bool automatic,
                       bool dialogOnly) {
    const std::string word = infoOf(kind).word;
    // Example: number 7 for a club file, not automatic, gives "Fehler-Nr.:  7", then on the next
    // line "Beim Öffnen der Clubsdatei".
    std::string text = "Fehler-Nr.:  " + std::to_string(number) + "\r" +
                       (automatic ? "Beim automatischen Öffnen der " : "Beim Öffnen der ") + word;
    // A failure of the dialog itself has no file to name, so only the number and the step line are
    // returned, with a trailing line break.
    if (dialogOnly) return text + "\r";
    // The automatic reopen of the club file names its kind "ClubsDatei" in the format hint.
    const std::string formatWord = automatic && kind == MasterKind::Clubs ? std::string("ClubsDatei") : word;
    // Unlike wrongFormat and notFound, this full text always ends with the open-dialog hint,
    // whether or not the open was automatic.
    return text + "\r" + quoted(name) + "\r" + "ist ein Fehler aufgetreten!" + "\r" +
           "Möglicherweise hat diese Datei  n i c h t  das Format einer " + formatWord + "." + "\r" +
           useOpenDialog(kind);
}

std::string noFileRemembered(MasterKind kind) {
    return std::string("Das automatische Öffnen der ") + infoOf(kind).word + " ist fehlgeschlagen!\r" +
           useOpenDialog(kind);
}

std::string fileExists(const std::string& name) {
    // Two spaces surround the quoted name, and the question stands on its own line.
    return "Die Datei  " + quoted(name) + "  existiert bereits!  " + "\r" + "Überschreiben?";
}

std::string stammFileExists() {
    return "Eine Datei mit diesem Namen existiert bereits!  Überschreiben?";
}

std::string newFileFailed(MasterKind kind, const std::string& name) {
    // These words are spelled here rather than taken from infoOf: for the sailor master this gives
    // "Segler-Stammdatei", not the table's "Seglerstammdatei".
    const char* what = kind == MasterKind::Stamm   ? "Segler-Stammdatei"
                       : kind == MasterKind::Clubs ? "Clubsdatei"
                                                   : "Bootedatei";
    return std::string("Beim Erzeugen einer neuen ") + what + "\r" + quoted(name) + "\r" +
           "ist ein Fehler aufgetreten!";
}

std::string saveAsFailed(MasterKind kind) {
    return std::string("Beim Speichern unter.. der ") + infoOf(kind).word + "\rist ein Fehler aufgetreten!";
}

std::string deleteQuestion(const std::string& name) {
    return "Soll die Segler-Stammdatei\r" + quoted(name) + "\r" + "gelöscht werden?";
}

std::string deleteNotFound(const std::string& name) {
    return "Die zu löschende Segler-Stammdatei\r" + quoted(name) + "\r" + "wurde  n i c h t  gefunden!";
}

std::string deleteFailed(const std::string& name) {
    return "Beim Löschen der Seglerstamm-Datei\r" + quoted(name) + "\r" + "ist ein Fehler aufgetreten!";
}

std::string exportRowsQuestion() {
    return "Sie können wählen:\rNur die  m a r k i e r t e n  oder  a l l e  Zeilen des Datengitters "
           "speichern!\r\rMöchten Sie  a l l e  Zeilen speichern?";
}

std::string spreadsheetExists(const std::string& name) {
    return "Eine Datei mit dem Namen \r" + quoted(name) + " existiert bereits!" + "\r" + "Überschreiben?";
}

std::string spreadsheetWritten(MasterKind kind, const std::string& name) {
    // Any kind other than Clubs, the sailor master included, is reported as boat data.
    const char* what = kind == MasterKind::Clubs ? "Die Clubdaten" : "Die Bootedaten";
    return std::string(what) + " wurden erfolgreich als Excel-Tabelle unter \r" + quoted(name) +
           " gespeichert.";
}

std::string exportFailed(const std::string& name, const std::string& reason) {
    // The reason text is appended unchanged as the last line.
    return "Die Datei\r" + quoted(name) + "\r" + "konnte  n i c h t  geschrieben werden!" + "\r" + reason;
}

} // namespace kw::masterdata::master_messages
