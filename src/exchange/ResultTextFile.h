#pragma once

#include "exchange/ResultFileInput.h"

#include <ostream>
#include <string>
#include <vector>

namespace kw::exchange {

// The result text file of one class ("Erg_" + class name + ".txt"): title, header block, one
// column-header line, a line per boat with crew lines, legend and program line; cells separated by
// TABs, Windows-1252, CR LF. Every result layout writes all scored races of the class.
void writeResultTextFile(const ResultFileInput& input, std::ostream& out);

// The title and header lines that the result text file and the entry-list file share.
std::vector<std::string> fileHeaderLines(const ResultFileInput& input, bool singleRace);

// The letter the result files put after a race's points: "w" RDG, "d" DPI, "s" SCP (these with
// redress points or penalty places entered), "z" ZFP; "" for any other race.
std::string raceMarkLetter(const scoring::RaceResult& result);
// Points as the text files write them: one decimal, in parentheses without sign when discarded.
std::string filePoints(float points);

} // namespace kw::exchange
