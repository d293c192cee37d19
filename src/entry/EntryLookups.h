#pragma once

#include <optional>
#include <string>

namespace kw::entry {

// What the entry page needs of the club and boat-type files and their dialogs. The defaults describe
// a program without open master files: nothing is found and no choice is offered, so a club or boat
// type is kept as typed.
class EntryLookups {
public:
    enum class Found { Found, Several, None };
    struct Result {
        Found status = Found::None;
        std::string value; // the federation number or the yardstick when found
    };

    virtual ~EntryLookups() = default;

    virtual bool clubFileOpen() const { return false; }
    virtual bool boatFileOpen() const { return false; }
    // The federation number of a club abbreviation.
    virtual Result lookUpClub(const std::string&) { return {}; }
    // The club abbreviation of a federation number, nullopt when the club file has none.
    virtual std::optional<std::string> clubOfNumber(const std::string&) { return std::nullopt; }
    // The yardstick of a boat type.
    virtual Result lookUpBoat(const std::string&) { return {}; }

    // The choice dialogs: the club choice for a person (1 helmsman ... 6), the boat-type choice and
    // the helmsman's address dialog. Each writes into the entry being edited.
    virtual void openClubChoice(int) {}
    virtual void openBoatChoice() {}
    virtual void openAddress() {}
};

} // namespace kw::entry
