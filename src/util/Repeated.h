#pragma once

#include <string>
#include <string_view>

namespace kw::util {

// `piece` written `times` times in a row ("0" thirty times, "00:00:00" fifteen times); empty for 0
// or less.
std::string repeated(std::string_view piece, int times);

} // namespace kw::util
