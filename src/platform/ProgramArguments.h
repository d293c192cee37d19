#pragma once

#include <string>
#include <vector>

namespace kw::platform {

// The arguments the program was started with, after the program's name, in UTF-8. On Windows they
// come from the wide command line: the C library's argv holds them in the Windows code page, which
// cannot write every name (a folder "Łódź" would arrive as "?ód?").
std::vector<std::string> programArguments(int argc, char** argv);

} // namespace kw::platform
