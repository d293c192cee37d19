#pragma once

#include "lists/Document.h"
#include "lists/FontMetrics.h"

#include <string>

namespace kw::lists {

// What turns a laid-out list into a file: the type faces it is measured with and the PDF writer.
// The program and the command-line tool use the Qt implementation; a build without Qt has none.
class ListRenderer {
public:
    virtual ~ListRenderer() = default;
    virtual const FontMetrics& metrics() = 0;
    // Writes the document as PDF; the file appears under its name only when complete.
    virtual bool writePdf(const Document& document, const std::string& path, std::string& error) = 0;
};

} // namespace kw::lists
