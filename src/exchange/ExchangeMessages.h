/*
 * Holds the German texts of the regatta exchange file's export and import as compile-time
 * constants, which the export and import commands hand to the platform's file dialogs and message
 * boxes; "\r" in them breaks the line.
 */
#pragma once

namespace kw::exchange {

// The texts of the export and import of the regatta exchange file ("\r" is a line break).

inline constexpr const char* kExportDialogTitle = "CSV-Datei Speichern unter...";
inline constexpr const char* kImportDialogTitle = "CSV-Datei mit Regatta-Daten öffnen...";
// Shared by both dialogs: the shown description, then after '|' the file pattern.
inline constexpr const char* kCsvFilter = "CSV-Datei (*.csv)|*.csv";

// exportTo shows this as a Yes/No warning when the chosen path exists; any answer but Yes cancels
// the export.
inline constexpr const char* kOverwriteQuestion =
    "Eine Datei mit diesem Namen existiert bereits!  Überschreiben?";
inline constexpr const char* kExportCreateError =
    "Fehler beim Speichern der CSV-Datei!\rMöglicherweise enthält der Dateiname unerlaubte Zeichen";
// Shown after the error-number box when writing or closing the file failed; the partly written
// file stays on disk.
inline constexpr const char* kExportFailed =
    "Beim Export der Regattadaten in eine CSV-Datei ist ein Fehler aufgetreten!\r"
    "Vorsicht beim Import dieser CSV-Datei, sie könnte fehlerhaft sein!!";

// The import joins this, the path, "\r" and one of the three endings below: a folder, an existing
// non-regular file, or else not found.
inline constexpr const char* kImportNotFoundStart = "Die CSV-Datei mit den Regattadaten\r";
inline constexpr const char* kImportNotFoundEnd = "wurde nicht gefunden!";
inline constexpr const char* kImportNotAFileEnd = "ist keine Datei, sondern ein Ordner!";
inline constexpr const char* kImportNotPlainFileEnd = "ist keine gewöhnliche Datei!";
// After the error-number box of a failed import, followed by what is wrong and where.
inline constexpr const char* kImportNothingImported = "Die Regattadaten wurden  n i c h t  importiert.\r";
// Follows kImportNothingImported when the file could not be read into pieces.
inline constexpr const char* kImportUnreadable = "Die CSV-Datei kann nicht gelesen werden.";
// Used when an exception escapes the storing itself, not a refused record.
inline constexpr const char* kImportNotWritten =
    "Die importierten Daten konnten nicht in die Arbeitsdateien geschrieben werden\r"
    "(Datenträger voll oder nicht beschreibbar).";
// Shown only when every line was read and stored.
inline constexpr const char* kImportSucceeded =
    "Die Regattadaten wurden erfolgreich aus der CSV-Datei importiert.\r"
    "WICHTIG:\r"
    "Vor der Verwendung dieser importierten Daten müssen Sie diese mit \"Speichern unter...\"\r"
    "unter einem Dateinamen Ihrer Wahl speichern.\r"
    "Danach können Sie diese neue Dateigruppe öffnen und verarbeiten.\r"
    "Anmerkung:\r"
    "Durch das Speichern und wieder Öffnen erfolgt die notwendige Initialisierung der importierten Daten.";

} // namespace kw::exchange
