#pragma once

#include "cli/CommandLine.h"

namespace kw::cli {

// final GROUP.r47 --race R --boats N --multiplier 1.0|1.5|2.0 --fleet-groups K [class options]
// final GROUP.r47 --not-sailed | --sailed | --reset
int runFinal(const std::vector<std::string>& args, Streams& streams);

} // namespace kw::cli
