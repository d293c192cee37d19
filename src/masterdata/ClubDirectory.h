#pragma once

#include <optional>
#include <string>

namespace kw::masterdata {

// What the printed lists and the registration import ask of the club file in use: the full name of
// a club and whether a federation club number is known there. The program's one implementation is
// ClubLookup (over the open club file); tests and callers without a club file use NoClubDirectory.
// Every answer is "nothing known" while no club file is open.
//
//   const std::string name = clubs.clubName("SVX", "12345");     // "" when there is no such club
//   if (clubs.isOpen() && !clubs.hasNumber(dsv)) ... report the unknown number
class ClubDirectory {
public:
    virtual ~ClubDirectory() = default;

    // Whether a club file is open.
    virtual bool isOpen() const = 0;
    // The ClubName of the first club (in key order) whose abbreviation and federation number equal
    // the given ones without regard to case; "" when there is none.
    virtual std::string clubName(const std::string& abbreviation, const std::string& number) const = 0;
    // Whether some club carries this federation number.
    virtual bool hasNumber(const std::string& number) const = 0;
    // The abbreviation of the first club (in key order) with this federation number.
    virtual std::optional<std::string> clubOfNumber(const std::string& number) const = 0;
    // Whether some club carries this abbreviation (without regard to case); a directory that cannot
    // tell says no.
    virtual bool hasClub(const std::string& abbreviation) const {
        (void)abbreviation;
        return false;
    }
};

// No club file: nothing is known.
class NoClubDirectory : public ClubDirectory {
public:
    bool isOpen() const override { return false; }
    std::string clubName(const std::string&, const std::string&) const override { return {}; }
    bool hasNumber(const std::string&) const override { return false; }
    std::optional<std::string> clubOfNumber(const std::string&) const override { return std::nullopt; }
};

} // namespace kw::masterdata
