#pragma once

#include "cli/CommandLine.h"

#include <string>
#include <vector>

namespace kw::cli {

// kielwasser-cli kangaroo: the kangaroo start list of the regatta's kangaroo class, computed by the
// kangaroo start dialog and written as a PDF file.
int runKangaroo(const std::vector<std::string>& args, Streams& streams);

} // namespace kw::cli
