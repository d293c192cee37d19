#pragma once

#include "cli/CommandLine.h"

namespace kw::cli {

// import-registrations GROUP.r47 FILE.csv [--map MAP.ini] [--utf8] [--protocol OUT.txt]
int runImportRegistrations(const std::vector<std::string>& args, Streams& streams);

} // namespace kw::cli
