#pragma once

#include <functional>
#include <string>

namespace kw::masterdata {

// Where the club and boat-type dialogs write what the operator chose: the person slot of the current
// entry (1 helmsman, 2 and 3 crew, 4 to 6 further crew) or the marked rows of the entry grid. The
// entry page plugs these in.
struct ChoiceTargets {
    std::function<void(int person, const std::string& club, const std::string& number)> club;
    std::function<void(const std::string& type, const std::string& yardstick)> boat;
    // After a new club was stored: the focus goes to the field after the slot's club field.
    std::function<void(int person)> focusAfterClub;
};

} // namespace kw::masterdata
