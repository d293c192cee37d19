#pragma once

#include <string>

namespace kw::live {

// A short German page for an error status (404, 405, 414, 431, 500, 503).
std::string errorPage(int status);
// The reason phrase of a status.
const char* statusReason(int status);

} // namespace kw::live
