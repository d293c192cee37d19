#include "cli/StoredPrintChoices.h"

#include "cli/CliSession.h"
#include "cli/ListArguments.h"
#include "lists/TSheetDrucken.h"

#include <sstream>

namespace kw::cli {

namespace {

// Sets the choices on the print page of a session of its own and saves the group; the messages of
// that second run (the same as the verb's) are shown only when it fails.
bool storeInGroup(const std::string& group, const ListArguments& list, Streams& streams) {
    std::ostringstream messages;
    bool stored = false;
    {
        CliSession session(messages, store::WriteSafety::Scripted, list.settings);
        stored = session.run(group, CliSession::Keep::Changes, [&] {
            lists::TSheetDrucken page(session.dm, session.params, session.engine, session.messages,
                                      session.errors);
            page.regattaOpened();
            PrintSettings settings{list.printSettings(streams)};
            linkPrintSettings(page, settings);
            return chooseOnPrintPage(page, session.params, list).status;
        }) == kExitDone;
    }
    if (!stored)
        streams.err << messages.str() << "kielwasser-cli: the print choices could not be stored in " << group
                    << "\n";
    return stored;
}

} // namespace

bool storePrintChoices(const std::string& group, const ListArguments& list, bool groupChanged,
                       const PrintSettings& settings, Streams& streams) {
    if (groupChanged && !storeInGroup(group, list, streams)) return false;
    if (!settings.store()) {
        streams.err << "kielwasser-cli: the print choices could not be stored in " << settings.file << "\n";
        return false;
    }
    return true;
}

} // namespace kw::cli
