#pragma once

#include "platform/Clock.h"

#include <string>

namespace kw::lists {

// The time a list was made, as its header shows it: the date "dd.mm.yyyy", two blanks and the
// time in hours and minutes ("13.12.2026  14:05").
std::string timestampText(const platform::DateTime& now);

} // namespace kw::lists
