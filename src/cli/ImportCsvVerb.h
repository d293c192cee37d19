#pragma once

#include "cli/CommandLine.h"

namespace kw::cli {

// import-csv EXCHANGE.csv GROUP.r47 [--force]
int runImportCsv(const std::vector<std::string>& args, Streams& streams);

} // namespace kw::cli
