#pragma once

#include "cli/CommandLine.h"

namespace kw::cli {

// import-master clubs|boats FILE.tsv MASTER.db [--force]
int runImportMaster(const std::vector<std::string>& args, Streams& streams);
// export-master MASTER.db OUT.xlsx|OUT.htm|OUT.txt
int runExportMaster(const std::vector<std::string>& args, Streams& streams);

} // namespace kw::cli
