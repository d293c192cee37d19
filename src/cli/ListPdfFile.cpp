/*
 * Bridges the renderer's writePdf, which fills an error text on failure, to the verb's exit
 * status. The failure goes to the session's message box with that text after a carriage return,
 * and the page count is printed only on success.
 */
#include "cli/ListPdfFile.h"

#include "cli/CliSession.h"
#include "cli/CommandLine.h"
#include "lists/Document.h"
#include "lists/ListRenderer.h"

namespace kw::cli {

int writeListPdf(const lists::Document& document, const std::string& target, CliSession& session,
                 Streams& streams) {
    std::string writeError;
    if (!streams.lists->writePdf(document, target, writeError)) {
        session.messages.error("Die PDF-Datei " + target + " konnte nicht geschrieben werden!\r" +
                               writeError);
        return kExitFailed;
    }
    streams.out << target << ": " << document.pages.size()
                << (document.pages.size() == 1 ? " page" : " pages") << "\n";
    return kExitDone;
}

} // namespace kw::cli
