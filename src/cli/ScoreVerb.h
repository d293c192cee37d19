#pragma once

#include "cli/CommandLine.h"

namespace kw::cli {

// score GROUP.r47 --class N [--races 1,3,4 | --stored] [--discards K] [--secondary own|primary]
int runScore(const std::vector<std::string>& args, Streams& streams);

} // namespace kw::cli
