#pragma once

#include "store/RememberedValues.h"

#include <string>
#include <string_view>

namespace kw::platform {
class MessageBox;
}

namespace kw::store {

class ClassParams;
class DataModule;
class View;

// "Class number accepted": the check of a class record's number, run when the class-number field of
// the class page is left after a change and again by the record rule before a class record is
// stored. A number is accepted when it is 1 to 15, and either unchanged since editing began, or free
// while the old number no longer has entries. A new class gets its defaults once its number is
// accepted.
class ClassNumberCheck {
public:
    ClassNumberCheck(DataModule& dm, ClassParams& params, platform::MessageBox& messages);

    // Checks the typed text for the record being edited or inserted in `klassen`. On acceptance the
    // class parameters' Defined marks follow the new number and `memory` holds it. On refusal the
    // message has been shown and the record's changes are cancelled; the caller puts the focus back.
    bool accept(View& klassen, std::string_view fieldText, ClassMemory& memory);

    // The class number of a typed text: "1" to "9", or "1" followed by "0" to "5"; 0 for anything
    // else ("0", "01", "16", " 3", "").
    static int classNumberOf(std::string_view text);

    // Some entry has the class as primary class or in one of its secondary slots.
    bool classHasEntries(int number) const;

    // The values a new class record gets once its number is accepted.
    static void fillNewClassDefaults(View& klassen);

    static std::string invalidNumberMessage();
    static std::string existsMessage(int number);
    static std::string oldNumberHasEntriesMessage();

private:
    bool refuse(View& klassen, const std::string& message);

    DataModule& dm_;
    ClassParams& params_;
    platform::MessageBox& messages_;
};

} // namespace kw::store
