#pragma once

#include "exchange/ResultFileInput.h"

#include <ostream>

namespace kw::exchange {

// The certificate data file ("Urk_" + class name + ".txt"), the data source of a mail merge that
// prints the prize certificates: one row per boat in the final order of the print-mode run of the
// class, all persons side by side, and a German trailer naming the event and class.
void writeCertificateFile(const ResultFileInput& input, std::ostream& out);

} // namespace kw::exchange
