#pragma once

#include "cli/CommandLine.h"

#include <string>
#include <vector>

namespace kw::cli {

// kielwasser-cli serve GROUP.r47 [--port N] [--bind ADDRESS] [--settings INI]: serves the result
// pages of the stored group on the network and follows its saves, until Ctrl+C.
int runServe(const std::vector<std::string>& args, Streams& streams);

} // namespace kw::cli
