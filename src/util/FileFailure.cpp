/*
 * Turns an error text into one of the program's German sentences by searching it for fragments of
 * system and SQLite messages. The table is scanned in order and the first fragment found picks the
 * sentence; no match gives the general sentence.
 */
#include "util/FileFailure.h"

namespace kw::util {

std::string fileFailureReason(const std::string& what) {
    struct Reason {
        const char* sign;
        const char* text;
    };
    static const Reason kReasons[] = {
        {"disk is full", "Der Datenträger ist voll."},
        {"disk I/O error",
         "Die Datei konnte nicht geschrieben werden (Datenträger voll oder Datei zu groß)."},
        {"File too large", "Die Datei ist zu groß für den Datenträger."},
        {"No space left", "Der Datenträger ist voll."},
        {"readonly", "Die Datei oder der Ordner ist schreibgeschützt."},
        {"Read-only", "Die Datei oder der Ordner ist schreibgeschützt."},
        {"Permission denied", "Der Zugriff auf die Datei wurde verweigert."},
        {"unable to open", "Eine Datei konnte nicht geöffnet werden."},
    };
    // The search is case-sensitive, which is why both "readonly" and "Read-only" are listed. A
    // text such as "database or disk is full" is caught by "disk is full", the first entry.
    for (const Reason& reason : kReasons)
        if (what.find(reason.sign) != std::string::npos) return reason.text;
    return "Eine Datei konnte nicht gelesen oder geschrieben werden.";
}

} // namespace kw::util
