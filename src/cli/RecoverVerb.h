#pragma once

#include "cli/CommandLine.h"

namespace kw::cli {

// recover GROUP.r47 [--discard]
int runRecover(const std::vector<std::string>& args, Streams& streams);

} // namespace kw::cli
