#pragma once

#include <string>

namespace kw::lists {
struct Document;
}

namespace kw::cli {

class CliSession;
struct Streams;

// Writes a laid-out list to the PDF file `target` and names the file and its page count on standard
// output ("list.pdf: 3 pages"). A file that cannot be written is reported through the session's
// message box, as the program reports it. Returns the verb's exit status.
int writeListPdf(const lists::Document& document, const std::string& target, CliSession& session,
                 Streams& streams);

} // namespace kw::cli
