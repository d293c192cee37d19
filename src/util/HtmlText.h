#pragma once

#include <string>
#include <string_view>

namespace kw::util {

// User text as it goes into an HTML page: "&", "<", ">" and '"' become "&amp;", "&lt;", "&gt;" and
// "&quot;"; every other byte stays as it is.
std::string htmlEscaped(std::string_view text);

} // namespace kw::util
