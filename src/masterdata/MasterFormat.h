#pragma once

#include "masterdata/MasterKind.h"

#include <string>

namespace kw::masterdata {

// Whether a file is a master file of a kind, asked before the file is opened so that a wrong file
// changes nothing: the file is only read.
enum class FileVerdict {
    Fits,      // a table of this kind with exactly its fields
    WrongKind, // a table file whose first fields have other widths (another kind of file, or none)
    Unreadable // not a table file, damaged, or of this kind's widths but with other fields
};

FileVerdict checkMasterFile(const std::string& path, MasterKind kind);

} // namespace kw::masterdata
