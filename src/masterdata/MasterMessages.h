#pragma once

#include "masterdata/MasterKind.h"

#include <string>

namespace kw::masterdata {

// The texts of the master-file commands. `name` is always the full file name.
namespace master_messages {

// The file is of another kind (the format test failed); `automatic` adds the hint to the open dialog.
std::string wrongFormat(MasterKind kind, const std::string& name, bool automatic);
// The chosen or remembered file does not exist.
std::string notFound(MasterKind kind, const std::string& name, bool automatic);
// Opening failed at the step with this error number; `dialogOnly` for a failure of the dialog itself.
std::string openFailed(MasterKind kind, int number, const std::string& name, bool automatic,
                       bool dialogOnly = false);
// No club or boat-type file is remembered.
std::string noFileRemembered(MasterKind kind);
std::string fileExists(const std::string& name);
std::string stammFileExists();
std::string newFileFailed(MasterKind kind, const std::string& name);
std::string saveAsFailed(MasterKind kind);
std::string deleteQuestion(const std::string& name);
std::string deleteNotFound(const std::string& name);
std::string deleteFailed(const std::string& name);
std::string exportRowsQuestion();
std::string spreadsheetExists(const std::string& name);
std::string spreadsheetWritten(MasterKind kind, const std::string& name);
// Ours: an export that could not be written.
std::string exportFailed(const std::string& name, const std::string& reason);

} // namespace master_messages
} // namespace kw::masterdata
