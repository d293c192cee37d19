#pragma once

#include <string>

namespace kw::exchange {

// The exchange file name the save dialog proposes for a regatta file: its name with the extension
// ".csv" (Sommer.r47 -> Sommer.csv).
std::string proposedExchangeName(const std::string& regattaFile);

// The name the export writes to: "_V4.7" before the last four characters of the chosen name, so that
// Sommer.csv becomes Sommer_V4.7.csv.
std::string versionedExchangeName(const std::string& chosen);

} // namespace kw::exchange
