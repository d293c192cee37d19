#pragma once

#include <string>
#include <string_view>

namespace kw::util {

// Upper and lower case of UTF-8 text for the characters the tables can hold (those of Windows-1252):
// the letters a-z, the accented Latin-1 letters (ä <-> Ä, é <-> É, ...), š, œ, ž and ÿ. "ß" and "µ"
// have no single-character upper case there and stay as they are; every other character, and every
// byte of invalid UTF-8, is kept unchanged. Used wherever names and keys are compared "in upper case".

// The text in upper case.
std::string upperCase(std::string_view text);

// The text in lower case.
std::string lowerCase(std::string_view text);

// True when the texts are equal in upper case.
bool equalsIgnoringCase(std::string_view a, std::string_view b);

} // namespace kw::util
