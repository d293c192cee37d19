#pragma once

#include <functional>
#include <string>

namespace kw::shell {

// What the options dialog changes outside itself: the other pages that show an option, and the
// regatta's changed flag. The shell connects them when it wires the windows; unset links do nothing.
struct OptionLinks {
    // The next post of the Regatta record makes the regatta changed.
    std::function<void()> flagRegattaPostChanged;
    // The entry window takes the new options: column captions and which fields are shown.
    std::function<void()> refreshEntryWindow;
    // The class page shows or hides the jury-chairman field.
    std::function<void(bool visible)> showJuryField;
    // The current factor went into the factor field of the scoring page.
    std::function<void(const std::string& factor)> currentFactorChanged;
    // Check-in marks are no longer used: the print page's entry filter goes back to "Alle".
    std::function<void()> checkInCleared;
    // Individual yardstick corrections are no longer used: the print page disables the choice
    // "Grund für Yardstick-Korrektur" (and chooses "Bootstyp, Klassen-Zuordnung" if it was chosen).
    std::function<void()> yardstickCorrectionCleared;
    // Federation numbers are suppressed: the print page disables its club-name choices (and chooses
    // "Bootstyp, Klassen-Zuordnung" instead of the club name).
    std::function<void()> federationNumbersSuppressed;
    // A regatta was opened: the final page and the group page take their parameters from the
    // Regatta record.
    std::function<void()> regattaParametersLoaded;
};

} // namespace kw::shell
