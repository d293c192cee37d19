#pragma once

#include "cli/CommandLine.h"

#include <string>
#include <vector>

namespace kw::cli {

// kielwasser-cli pdf: a printed list of the print page written as a PDF file.
int runPdf(const std::vector<std::string>& args, Streams& streams);

} // namespace kw::cli
