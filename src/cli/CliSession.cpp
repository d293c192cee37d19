#include "cli/CliSession.h"

namespace kw::cli {

CliSession::CliSession(std::ostream& err) : messages(err) {
    rules.links().markChanged = [this] { files.markChanged(); };
    rules.links().takeNewRegattaPost = [this] { return files.takeNewRegattaPost(); };
    rules.classParamsRebuild().links().createCrewTable = [this] { return files.createCrewTable(); };
    rules.install();
    files.hooks().prepareEntryWindow = [this] { rules.classParamsRebuild().rebuild(); };
    files.hooks().regattaClosed = [this] { rules.regattaClosed(); };
}

CliSession::~CliSession() {
    try {
        discardRegatta();
    } catch (...) {
        // Nothing more can be done for working tables that cannot be removed.
    }
}

void CliSession::discardRegatta() {
    if (!files.isOpen()) return;
    files.markUnchanged();
    files.closeRegatta();
}

} // namespace kw::cli
