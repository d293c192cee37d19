#include "cli/CliSession.h"

namespace kw::cli {

CliSession::CliSession(std::ostream& err) : messages(err) {}

void CliSession::discardRegatta() {
    if (!files.isOpen()) return;
    files.markUnchanged();
    files.closeRegatta();
}

} // namespace kw::cli
