#pragma once

#include <string>

namespace kw::util {

// What a failed file access most likely means, in the words of the program's messages ("Der
// Datenträger ist voll."), from the text of the error that stopped it (a message of the operating
// system or of SQLite). An error text that says nothing known gives a general sentence.
std::string fileFailureReason(const std::string& what);

} // namespace kw::util
