#pragma once

#include <optional>
#include <string>

namespace kw::platform {

// A file filter in the program's notation: "Description (*.ext)|*.ext" pairs joined by "|".
struct FileDialogRequest {
    std::string title;
    std::string filter;
    std::string startFolder;
    std::string fileName;         // proposed name (save) or preselected name (open)
    std::string defaultExtension; // without the dot
    bool confirmOverwrite = true; // save dialogs ask before replacing an existing file
};

// File-open, file-save and folder dialogs. An empty result means the operator cancelled.
class FileDialogs {
public:
    virtual ~FileDialogs() = default;
    virtual std::optional<std::string> openFile(const FileDialogRequest& request) = 0;
    virtual std::optional<std::string> saveFile(const FileDialogRequest& request) = 0;
    virtual std::optional<std::string> chooseFolder(const std::string& title, const std::string& startFolder) = 0;
};

} // namespace kw::platform
