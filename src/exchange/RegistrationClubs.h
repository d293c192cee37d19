#pragma once

#include <optional>
#include <string>

namespace kw::exchange {

// What the registration import asks of the open club file. The import is handed a pointer to one;
// without a club file open it gets none and looks nothing up.
class RegistrationClubs {
public:
    virtual ~RegistrationClubs() = default;
    // The club abbreviation of the first club (in key order) with this federation number, compared
    // in upper case; nullopt when the file has none.
    virtual std::optional<std::string> clubOfNumber(const std::string& number) const = 0;
};

} // namespace kw::exchange
