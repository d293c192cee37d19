#pragma once

#include <string>
#include <string_view>

namespace kw::lists {

// How every person's name appears on the lists and in the result files, by the regatta's name
// structure: "1" (or anything but "2" and "3") "Hans Mustermann", "2" "Mustermann Hans",
// "3" "Mustermann, Hans".
std::string formatName(std::string_view surname, std::string_view firstName, std::string_view structure);

} // namespace kw::lists
