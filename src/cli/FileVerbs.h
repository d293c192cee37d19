#pragma once

#include "cli/CommandLine.h"

#include <string>
#include <vector>

namespace kw::cli {

// kielwasser-cli text, html, entry-file and certificate-file: the files of the print page's buttons
// "&Text-Datei" and "&HTML-Datei", written exactly as the print page writes them.
int runText(const std::vector<std::string>& args, Streams& streams);
int runHtml(const std::vector<std::string>& args, Streams& streams);
int runEntryFile(const std::vector<std::string>& args, Streams& streams);
int runCertificateFile(const std::vector<std::string>& args, Streams& streams);

} // namespace kw::cli
