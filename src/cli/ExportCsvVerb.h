#pragma once

#include "cli/CommandLine.h"

namespace kw::cli {

// export-csv GROUP.r47 EXCHANGE.csv
int runExportCsv(const std::vector<std::string>& args, Streams& streams);

} // namespace kw::cli
