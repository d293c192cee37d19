#pragma once

#include "cli/CommandLine.h"

namespace kw::cli {

// groups GROUP.r47 --meander N | --colours --pairs P | --gold N [--gold-class G --silver-class S]
//        | --reset  [--after-races] [--random-quali]
int runGroups(const std::vector<std::string>& args, Streams& streams);

} // namespace kw::cli
