#pragma once

#include <string>
#include <string_view>

namespace kw::exchange {

// Writes a file as a whole or not at all: the bytes go into a temporary file beside the target,
// which is renamed over the target only when every byte was written. A failure leaves the target
// as it was (missing or with its old content) and no temporary file behind; `reason` then says why
// (no such folder, no permission, disk full, ...).
bool writeWholeFile(const std::string& path, std::string_view bytes, std::string& reason);

} // namespace kw::exchange
